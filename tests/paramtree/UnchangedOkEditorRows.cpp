// Rows of tst_unchangedok for the nodes that open editor dialogs and list editors:
// the dialog opened over hostile stored rows and closed with OK without a change,
// and for each family of lists one value typed (that row alone changes). The lists
// of VAT keys, currencies and the other list editors are here; further editors are
// in UnchangedOkFolderRows.cpp and UnchangedOkGridRows.cpp.
#include "tests/paramtree/UnchangedOkRows.h"

namespace unchangedok {

namespace {

// Quotes and trailing spaces in the texts show whether OK writes them back unaltered. Numbers are
// given as bare SQL, texts through literal(). Key 2 leaves out PARAMINT1, which key 1 sets, so the
// dialog meets a given and an omitted column.
QStringList vatKeys()
{
    return {storedRow("Mwst", "1",
                      {{"PARAMTEXT1", literal("Normal 'A'  ")},
                       {"PARAMTEXT2", literal("4400 ")},
                       {"PARAMFLOAT1", "19"},
                       {"PARAMINT1", "3"},
                       {"PARAMINT2", "1"},
                       {"PARAMFLOAT2", "0"},
                       {"PARAMFLOAT3", "0"}}),
            storedRow("Mwst", "2",
                      {{"PARAMTEXT1", literal("ermäßigt 'Lebensm.'  ")},
                       {"PARAMTEXT2", literal("4300")},
                       {"PARAMFLOAT1", "7"},
                       {"PARAMINT2", "2"},
                       {"PARAMFLOAT2", "46100.5"},
                       {"PARAMFLOAT3", "46200.75"}})};
}

QStringList currencies()
{
    QStringList rows{
        storedRow("WAEHRUNG", "0",
                  {{"PARAMTEXT1", literal("EUR")}, {"PARAMTEXT2", literal("Euro")}, {"PARAMFLOAT1", "1"}}),
        storedRow("WAEHRUNG", "1",
                  {{"PARAMTEXT1", literal(" chf ")},
                   {"PARAMTEXT2", literal("Schweizer 'Franken'  ")},
                   {"PARAMFLOAT1", "0.9512"}})};
    // Fills up numbers 2 to 9, making ten rows with the two above. The value "''" is already an
    // SQL literal and so does not pass through literal().
    for (int number = 2; number < 10; ++number)
        rows << storedRow("WAEHRUNG", QString::number(number), {{"PARAMTEXT1", "''"}, {"PARAMTEXT2", "''"}});
    return rows;
}

QStringList reasons()
{
    // The first list pairs each variant with its text, the second adds further columns by variant.
    // Variant 02 is missing and 03 carries a PARAMINT1 of 7, so neither the variant nor this
    // number can be worked out from the position in the list.
    return storedList(
        "AUFTRABSAGE", {{"00", "Kapitel 'B'   "}, {"01", ""}, {"03", "  Vorne"}},
        {{"00", {{"PARAMINT1", "0"}}}, {"01", {{"PARAMINT1", "1"}}}, {"03", {{"PARAMINT1", "7"}}}});
}

QStringList groups()
{
    return storedList("TERMGRUPPEN", {{"0", "Zelt 'A'  "}, {"1", "Bühne"}, {"2", "  Abbau"}, {"3", ""}});
}

QStringList banks()
{
    // Here the variant itself holds a quote and a trailing space. It is passed plain, without
    // literal(), unlike the column values. Neither bank sets PARAMTEXT3.
    return {
        storedRow("BANK", "O'Bank ", {{"PARAMTEXT1", literal("Ohne  ")}, {"PARAMTEXT2", literal("BIC1")}}),
        storedRow("BANK", "VB",
                  {{"PARAMTEXT1", literal("Volksbank 'Süd'")}, {"PARAMTEXT2", literal("GENO")}})};
}

QStringList activities()
{
    // Another table than the parameter rows, hence whole statements. A doubled quote stands for
    // one, so the first text is stored as Pause 'kurz' with two spaces after it.
    return {
        QStringLiteral("INSERT INTO ~ZEITTAETSCHL (TAETSCHLUESSEL,TAETBEZ) VALUES (5,'Pause ''kurz''  ')"),
        QStringLiteral("INSERT INTO ~ZEITTAETSCHL (TAETSCHLUESSEL,TAETBEZ) VALUES (10,' Fahrt')")};
}

QStringList infoCaptions()
{
    QStringList rows;
    // Variant, caption and PARAMINT1 share the number: i = 3 gives variant 3, the caption Größe
    // '3' with two trailing spaces, and 3. A value that slips into a neighbouring row is therefore
    // recognisable.
    for (int i = 1; i <= 6; ++i)
        rows << storedRow("EINZ_ZUSINFO", QString::number(i),
                          {{"PARAMTEXT1", literal(QStringLiteral("Größe '%1'  ").arg(i))},
                           {"PARAMINT1", QString::number(i)}});
    return rows;
}

QStringList checkSheet()
{
    QStringList rows;
    // Only slot 2 has awkward texts, with quotes, an umlaut and outer spaces. The others are
    // plain, such as "Frage 3" for slot 3, with an empty PARAMTEXT2.
    for (int slot = 1; slot <= 15; ++slot)
        rows << storedRow("Pruefzettel", QString::number(slot),
                          {{"PARAMTEXT1", literal(slot == 2 ? QStringLiteral("Öl 'ok'?  ")
                                                            : QString("Frage %1").arg(slot))},
                           {"PARAMTEXT2", literal(slot == 2 ? QStringLiteral(" Ja ") : QString())},
                           {"PARAMINT1", QString::number(slot)}});
    return rows;
}

QStringList flagNames()
{
    QStringList rows;
    for (int n = 1; n <= 5; ++n)
        rows << storedRow("ArtKennz", QString::number(n),
                          {{"PARAMTEXT1", literal(QStringLiteral("Farbe '%1'  ").arg(n))}});
    // This row lies in a second table, and its key ends in a space: a look-up or update with a
    // trimmed key may miss it.
    rows << QStringLiteral("INSERT INTO ~KENNZ1 (KENNZEICHEN,BEZEICHNUNG) VALUES ('rot ',' O''Neil')");
    return rows;
}

QStringList qualifications()
{
    // Each arg() fills the lowest marker still left, so the calls must follow the column order,
    // and a text put in early must not contain a marker such as %5. The fixed AENDDAT and AENDUSER
    // make it visible if a row is stamped anew although nothing was changed.
    const QString insert = QStringLiteral(
        "INSERT INTO ~PERS_QUALIFIKATIONEN (ID_PARENT, BAUM_TIEFE, BAUM_SORTIERUNG, QUALIFIKATIONEN, "
        "BEMERKUNG, "
        "DELETE_KENNZ, AENDDAT, AENDUSER) VALUES (%1, %2, %3, %4, %5, 0, '2020-01-02', 'ALT')");
    return {insert.arg(0).arg(0).arg(1).arg(literal("Kran 'groß'  "), literal(" Bem ")),
            insert.arg(0).arg(0).arg(2).arg(literal("Stapler"), "''")};
}

// The editor rows written out; the nodes not among them are listed below.
QList<UnchangedRow> writtenRows()
{
    QList<UnchangedRow> rows;
    rows << okOnly(4, vatKeys());
    // After the grid name come row and column, both from 0, then the text typed. Row 0 is key 1.
    // The minus line names the row by its key alone; the plus line repeats the untouched text,
    // trailing spaces included, up to the new value and leaves out later columns such as
    // PARAMFLOAT1.
    rows << oneValueTyped(4, vatKeys(), "grdMwst", 0, 3, "8400",
                          {"-JYVPARAM: Mwst|1|", "+JYVPARAM: Mwst|1|Normal 'A'  |8400|"});
    rows << okOnly(5, currencies());
    rows << oneValueTyped(5, currencies(), "grdWaehrung", 0, 2, "Euro neu",
                          {"-JYVPARAM: WAEHRUNG|0|", "+JYVPARAM: WAEHRUNG|0|EUR|Euro neu|"});
    rows << okOnly(10,
                   storedList("KAPITEL", {{"0", "Kapitel 'B'   "}, {"1", " Anhang"}},
                              {{"0", {{"PARAMTEXT2", literal("Chapter ")}, {"PARAMTEXT3", literal("")}}}}));
    rows << okOnly(39, banks());
    // Row 1 is the second bank, VB. The typed value lands behind GENO, in a column that the stored
    // row had not set.
    rows << oneValueTyped(39, banks(), "sgrd", 1, 3, "DE02",
                          {"-JYVPARAM: BANK|VB|", "+JYVPARAM: BANK|VB|Volksbank 'Süd'|GENO|DE02|"});
    // Two lines of 48 characters, each closed by a two-character line break, make 100 characters.
    // The final break belongs to the stored text and has to survive the OK.
    rows << okOnly(81,
                   {storedRow("MArtEinzDruckNr", "Format",
                              {{"PARAMTEXT1", literal(QString(48, 'a') + "\r\n" + QString(48, 'b') + "\r\n")},
                               {"PARAMINT1", "0"}})});
    rows << okOnly(90, groups());
    // Grid row 2 belongs to variant 1 here, not to variant 2, so the row number must not be taken
    // for the variant.
    rows << oneValueTyped(90, groups(), "sgrd", 2, 0, "Buehne gross",
                          {"-JYVPARAM: TERMGRUPPEN|1|", "+JYVPARAM: TERMGRUPPEN|1|Buehne gross|"});
    rows << okOnly(91,
                   storedList("QUALIFIKATION", {{"0", "O'Kran  "}, {"1", "Stapler"}},
                              {{"0", {{"PARAMINT1", "1"}, {"PARAMTEXT2", literal("01.12.2026 ADMIN")}}}}));
    rows << okOnly(99, activities());
    // Row 1 is the activity with key 10. The new text replaces " Fahrt" together with its leading
    // space.
    rows << oneValueTyped(99, activities(), "sgrd", 1, 1, "Fahrt weit",
                          {"-ZEITTAETSCHL: 10|", "+ZEITTAETSCHL: 10|Fahrt weit"});
    // Variants 0, 01 and 03 differ in width, so they have to stay text: read as a number and
    // written back, 01 would become 1 and name another row.
    rows << okOnly(107,
                   storedList("BUDGASSI2", {{"0", "Bau 'Süd'  "}, {"01", " Aufbau 'A' "}, {"03", "Abbau"}},
                              {{"01", {{"PARAMTEXT2", literal("4100 ")}}}}));
    rows << okOnly(114, storedList("EIGENT", {{"0", "Vermietungsgesellschaft X"}, {"1", "O'Neil "}}));
    rows << okOnly(
        123, {storedRow("VERWZWECK", "1",
                        {{"PARAMTEXT1", literal(QString(70, 'v'))}, {"PARAMTEXT2", literal(" zwei 'x' ")}})});
    // In both entries PARAMINT2 equals PARAMINT1, as 10000 and 10000 with 10999 in PARAMINT3. The
    // row appended to the list has only name and variant, so the dialog also meets a row without
    // any column value given.
    rows << okOnly(
        160, storedList("DKR_DEBITOREN", {{"a", ""}, {"st", "ST"}},
                        {{"a", {{"PARAMINT1", "10000"}, {"PARAMINT2", "10000"}, {"PARAMINT3", "10999"}}},
                         {"st", {{"PARAMINT1", "18300"}, {"PARAMINT2", "18300"}, {"PARAMINT3", "18399"}}}}) +
                 QStringList{storedRow("DKR_DEBIT_USE", "1", {})});
    rows << okOnly(167, {storedRow("SMS_KENNUNG", "0",
                                   {{"PARAMTEXT1", literal("#Key'1#Gold#  ")},
                                    {"PARAMTEXT2", literal(" gw.example ")},
                                    {"PARAMINT1", "0"},
                                    {"PARAMINT2", "1"}})});
    rows << okOnly(181,
                   {QStringLiteral("INSERT INTO ~auftragsarten (AUFTRAGSART, AUFTRAGSART_BEZEICHNUNG) VALUES "
                                   "(1, 'Miete ''A'' ')"),
                    QStringLiteral("INSERT INTO ~auftragsarten (AUFTRAGSART, AUFTRAGSART_BEZEICHNUNG) VALUES "
                                   "(2, 'Verkauf')")});
    rows << okOnly(203, checkSheet());
    rows << okOnly(208, qualifications());
    rows << okOnly(224, storedList("AUFTRMAT", {{"1", "Kabel 'x' "}, {"2", "Stecker"}},
                                   {{"1", {{"PARAMINT1", "2"}}}, {"2", {{"PARAMINT1", "1"}}}}));
    rows << okOnly(225, storedList("EINSATZGEBIETE", {{"0", "Nord 'A' "}, {"1", "Sehr weit im Süden 21 Z"}}));
    rows << okOnly(280, infoCaptions());
    // Row 2 counts from 0 and is therefore variant 3, the caption Größe '3'.
    rows << oneValueTyped(280, infoCaptions(), "sgrd", 2, 1, "Farbe",
                          {"-JYVPARAM: EINZ_ZUSINFO|3|", "+JYVPARAM: EINZ_ZUSINFO|3|Farbe|"});
    rows << okOnly(293, reasons());
    // Row 2 is the third entry, variant 03, because 02 does not exist. The leading zero must come
    // back in the written row.
    rows << oneValueTyped(293, reasons(), "sgrd", 2, 0, "Hinten",
                          {"-JYVPARAM: AUFTRABSAGE|03|", "+JYVPARAM: AUFTRABSAGE|03|Hinten|"});
    rows << okOnly(294, storedList("MITBEWERBER", {{"00", "Firma 'A'  "}, {"02", " Firma B"}},
                                   {{"00", {{"PARAMINT1", "0"}}}, {"02", {{"PARAMINT1", "2"}}}}));
    rows << okOnly(371, flagNames());
    return rows;
}

} // namespace

QList<UnchangedRow> editorRows()
{
    // A new node belongs in exactly one of the three lists; they are simply joined, so a node
    // entered in two of them would appear twice.
    return writtenRows() + folderAndTextRows() + gridAndOptionRows();
}

} // namespace unchangedok
