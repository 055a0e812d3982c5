#pragma once

#include <functional>

class AdoQuery;

// Basis of the next booking number of an incoming invoice (the caller adds 1): with
// bParamBuchNrVerwenden and a parameter EINGRECH/BUCHNR above 0, that value - 1, and
// the parameter is set back to 0 (a one-time start number, handed to one caller
// only); otherwise the highest stored booking number (0 when none). Database errors
// pass to the caller.
int xGetEingRechMaxBuchNr(AdoQuery* Query, bool bParamBuchNrVerwenden);

// The one-time start number EINGRECH/BUCHNR as stored (0 when none).
int readIncomingInvoiceStartNumber(AdoQuery* Query);
// Sets the start number back to 0, but only while it still holds the value read;
// false when another user took or changed it in between (nothing changed then).
bool resetIncomingInvoiceStartNumber(AdoQuery* Query, int valueRead);
// Takes the start number for this caller: read, then reset while unchanged; when
// another user was quicker, reads again. 0 when none is set. betweenReadAndReset
// runs after each read (a test lets another connection act there).
int takeIncomingInvoiceStartNumber(AdoQuery* Query, const std::function<void()>& betweenReadAndReset = {});
