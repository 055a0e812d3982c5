#pragma once

#include "dialogs/DeclaredRow.h"
#include "dialogs/EditorDialogBase.h"

#include <QList>
#include <QString>

class AdoQuery;
class DbConnection;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// A kind of document with a signature of its own.
struct SignatureKind
{
    QString label; // "Angebot"
    QString name;  // "ANG"
};

// The kinds of the radio group "Für:", in its order; the last, "ELSIGF", has a subject.
const QList<SignatureKind>& signatureKinds();
// The languages of the combo "Sprache:"; "D" is the default.
const QStringList& signatureLanguages();

// Name of a signature row: the prefix ("EMAILSIGN" for the text, "EMAILBETR" for the
// subject), the kind, the company digit (company number modulo 10, when above 1) and
// the language unless it is "D".
QString signatureRowName(const QString& prefix, const QString& kind, int company, const QString& language);

// Signatures per document kind, company and language: the text in JYVPARAMTEXT and,
// for the e-signature, the subject in JYVPARAM. A change of kind or language stores
// the pending rows first (one transaction); a refused store is shown and the switch
// undone. Verwerfen and Esc discard the pending change and keep the dialog open; it
// closes through OK only. A name longer than PARAMNAME holds is refused, not cut.
class TDlgEMailSignaturFR : public EditorDialogBase
{
    Q_OBJECT
    Q_PROPERTY(int iEmail_Firmensignatur_Auswahl READ iEmail_Firmensignatur_Auswahl WRITE
                   setEmail_Firmensignatur_Auswahl)

public:
    TDlgEMailSignaturFR(QWidget* parent, DbConnection* connection);
    ~TDlgEMailSignaturFR() override;

    int iEmail_Firmensignatur_Auswahl() const { return m_company; }
    void setEmail_Firmensignatur_Auswahl(int company) { m_company = company; }

    QButtonGroup* rgFuer;
    QComboBox* cboSprache;
    QPlainTextEdit* memoSignatur;
    QLineEdit* editBetreff;
    QWidget* panBetreff;
    QWidget* panESigPlatzhalter;

    // The names the shown signature is stored under (empty before the first load).
    QString textRowName() const { return m_text.declaration.keys.value(0).second; }
    QString subjectRowName() const { return m_subject.declaration.keys.value(0).second; }

    void cancelAction() override;

protected:
    void loadOnShow() override;
    bool save() override;
    void discard() override;

private:
    struct Row
    {
        RowDeclaration declaration;
        QWidget* control = nullptr;
        QString column;
        int width = 0;
        QString label;
        AdoQuery* query = nullptr;
        QString shown;
        bool open = false;
    };

    void buildControls();
    QWidget* placeholderPanel(const QString& name, const QList<QPair<QString, QString>>& placeholders,
                              int perRow);
    void switchTo(int kind, int language);
    void loadSignature();
    bool openRow(Row& row, const QString& errorPrefix);
    void closeRows();
    // Stores the rows whose control was changed, in one transaction; throws DbError.
    // False (said why) when an input is too long.
    bool storePending();
    bool isElectronic() const;

    DbConnection* m_connection;
    int m_company = 0;
    int m_kind = 0;
    int m_language = 0;
    Row m_text;
    Row m_subject;
    // A row of the shown signature could not be read: OK is off and Verwerfen closes.
    bool m_unreadable = false;
};
