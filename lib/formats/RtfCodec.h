#pragma once

#include <QString>

class QTextDocument;

// Rich texts as the suite stores them: RTF, read into and written from a
// QTextDocument. No widgets; the editors bind a QTextEdit's document through it.
//
// Reading takes what Windows rich edits and word processors write: font and colour
// tables; bold, italic, underline, strike-out, sub- and superscript, font, size,
// text and background colour; alignment and indents; bullets and numbering of both
// the rich-edit kind (\pn) and the word-processor kind (\listtable, \ls); line
// breaks and tabs. Unknown control words are skipped, unknown destinations with
// their whole group; \uN skips its fallback as \ucN says; \'hh is read in the code
// page of the font's \fcharset or the document's \ansicpg (CP1252 when unknown).
//
// Writing gives 7-bit RTF: "{\rtf1\ansi\ansicpg1252...", characters of CP1252 as
// \'hh, all others as \uN? under \uc1. Every paragraph ends with \par.
namespace rtf {

// True when the text is RTF (starts with "{\rtf"); anything else is plain text.
bool isRtf(const QString& text);

// Replaces the document's content with the text: RTF read as above, plain text as it is.
void read(const QString& text, QTextDocument& document);

// The document as RTF.
QString write(const QTextDocument& document);

// The plain text of a stored text (RTF or plain), paragraphs separated by "\n".
QString plainText(const QString& text);

} // namespace rtf
