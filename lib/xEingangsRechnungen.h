#pragma once

class AdoQuery;

// Basis of the next booking number of an incoming invoice (the caller adds 1): with
// bParamBuchNrVerwenden and a parameter EINGRECH/BUCHNR above 0, that value - 1, and
// the parameter is set back to 0 (a one-time start number); otherwise the highest
// stored booking number (0 when none). Database errors pass to the caller.
int xGetEingRechMaxBuchNr(AdoQuery* Query, bool bParamBuchNrVerwenden);
