#pragma once

#include "lib/ui/UiServices.h"

#include <QString>
#include <QStringList>

// The text of a message: every "[LF]" (any case) becomes CR LF, then each text of
// Variable in turn takes the next "[s]" (any case), left to right. Inserted texts are
// taken as they are (their own "[LF]" or "[s]" stay); surplus "[s]" stay visible.
QString xMessageText(const QString& Msg, const QStringList& Variable);

// Shows the message (OK as default button where there is one) and returns the modal
// result of the pressed button. iHelpTopic is not used.
int xMessageDlg(const QString& Msg, const QStringList& Variable, MsgDlgType DlgType, MsgDlgButtons Buttons,
                int iHelpTopic = 0);

// Refusal of an input longer than its column ("Ordner:" is named without the colon).
QString inputTooLongMessage(const QString& label, int width);

// Base address of the online help ("WikiAdresse" of the program INI, see xBibOptionen).
QString xJyvantoWikiAdresse();
void xSetJyvantoWikiAdresse(const QString& sAdresse);
// Address of a help page: base + "/index.php?title=" + title; the base alone for "".
QString xJyvantoWikiUrl(const QString& sTitel);
// Opens that page in the browser; when none starts, says so with the address to open
// by hand.
void xShowJyvantoWiki(const QString& sTitel);
