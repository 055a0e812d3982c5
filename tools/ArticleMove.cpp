/*
 * Moves articles, workshop orders and rental orders from company 2 to company 1 by rewriting
 * FirmenID, and keeps the settings for that move. A run goes through one transaction on one shared
 * query: company 2 articles are marked first, then the articles of the chosen main group move with
 * their accessories, set members and parts, then come the bulk updates. The bulk steps sit under
 * savepoints, so one of them can fail alone, while an error in the marking or article part ends
 * the run. Progress goes line by line to a protocol callback supplied by the caller.
 */
#include "tools/ArticleMove.h"

#include "dialogs/ChangeWriter.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbSavepoint.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xBibString.h"
#include "lib/suite/xuArtikel.h"

#include <QStringList>

#include <tuple>

namespace {

// Reading and writing the settings both address their rows by this parameter plus one of the
// variants below, so a changed variant text would no longer find rows stored earlier.
const QString kParam = QString::fromLatin1(kArticleMoveParam);

// Variants of the settings rows.
const QString kMainGroup = QStringLiteral("GRUPPE");
const QString kDependentMainGroup = QStringLiteral("GRUPPE1ZU1");
const QString kDependentGroup = QStringLiteral("GRUPPE2ZU1");
const QString kRentalOrders = QStringLiteral("MIETAUFTR");
const QString kActiveRentalOrders = QStringLiteral("MIETAUFTRAKT");

// For protocol lines only: nothing is escaped here, so SQL text has to go through the GetSQL...
// helpers instead.
QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The same literal goes into KENNZ5 of the articles, KOTRBEZ of the workshop orders and KENNZ10 of
// the rental orders, which keeps former company 2 records recognisable once their FirmenID is 1.
QString marker()
{
    return GetSQLString(QString::fromLatin1(kMovedCompanyMarker));
}

// The move: the statements on one query, the protocol written as it goes.
class ArticleMove
{
public:
    // Options and protocol are held by reference, so both must outlive this object; runArticleMove
    // keeps it as a local and passes its own arguments.
    ArticleMove(AdoQuery* qry, const ArticleMoveOptions& options,
                const std::function<void(const QString&)>& protocol)
        : m_qry(qry), m_options(options), m_protocol(protocol)
    {}

    void markArticles();
    void moveGroupArticles();
    void moveGroupAndWorkshop();
    void moveRentalOrders();
    void log(const QString& text) const { m_protocol(GetProtokollDateTime() + text); }

private:
    // Gives back the number of affected rows, which the steps report and which moveArticle and
    // moveDependent also use to notice a missing article.
    int exec(const QStringList& lines) { return execCounted(m_qry, lines); }
    // The first column (and the second, when asked) of every row of a select.
    QList<QStringList> rows(const QStringList& lines, int columns);
    void moveArticle(const QString& number, const QString& name);
    // An accessory, set or BOM article (`kind` as the protocol names it): company 1 and
    // the dependent articles' groups.
    void moveDependent(const QString& number, const QString& kind);
    void moveAccessories(const QString& number);
    void moveSetArticles(const QString& number);
    void moveBillOfMaterial(const QString& number);
    // Runs a step of the groups, workshop and rental orders under a savepoint: an error
    // undoes the step alone, is written into the protocol and the move goes on. When the
    // database has ended the whole transaction instead, DbError ends the move.
    void tolerant(const QString& errorName, const std::function<void()>& step);

    AdoQuery* m_qry;
    const ArticleMoveOptions& m_options;
    const std::function<void(const QString&)>& m_protocol;
};

// Copies the whole result into memory before returning. The callers loop over it while running
// further statements on the same m_qry, which would otherwise replace the result set they are
// still walking through.
QList<QStringList> ArticleMove::rows(const QStringList& lines, int columns)
{
    xQueryReset reset(m_qry);
    OpenQryAdo(m_qry, lines);
    QList<QStringList> result;
    for (; !m_qry->eof(); m_qry->next()) {
        QStringList row;
        // `columns` may be smaller than the select list; fields beyond it are not read.
        for (int i = 0; i < columns; ++i)
            row << m_qry->field(i).asString();
        result << row;
    }
    return result;
}

// Has to run before any move: the mark is chosen by FirmenID=2, and an article already switched to
// company 1 would no longer be found. It covers all articles of company 2, including those that
// stay there afterwards.
void ArticleMove::markArticles()
{
    // There is no where clause, so marks left on articles of either company by an earlier run are
    // reset before the new ones are set.
    int changed = exec({QStringLiteral("UPDATE ~MART SET KENNZ5=") + GetSQLString(QString())});
    log(QStringLiteral("» Kennz5 entfernt bei Artikeln:") + QString::number(changed));
    changed =
        exec({QStringLiteral("UPDATE ~MART SET KENNZ5=") + marker() + QStringLiteral(" where FirmenID=2")});
    log(QStringLiteral("» Kennz5 auf ") + quoted(QString::fromLatin1(kMovedCompanyMarker)) +
        QStringLiteral(" gesetzt bei Artikeln:") + QString::number(changed));
}

// The list is complete before the first update, so changes made on the way don't alter which
// articles are visited. Example: A and B are both in the main group and B is an accessory of A.
// Moving A gives B the dependent groups, and B still gets its own turn later, which sets only
// FirmenID and leaves those groups in place.
void ArticleMove::moveGroupArticles()
{
    const QString group = m_options.mainGroup.trimmed();
    // Without a main group no article moves (not those whose main group is empty).
    const QList<QStringList> articles =
        group.isEmpty() ? QList<QStringList>()
                        : rows({QStringLiteral("select ARTNR,BEZEICHNUNG from ~MART where OBERGRUPPE=") +
                                    GetSQLStringExact(group),
                                QStringLiteral("and FirmenID=2"), QStringLiteral("order by ARTNR")},
                               2);
    log(QStringLiteral("» Artikel aus der Obergruppe ") + quoted(group) + QLatin1Char(':') +
        QString::number(articles.size()));
    for (const QStringList& article : articles)
        moveArticle(article.at(0), article.at(1));
}

// Changes the company but not the groups, unlike moveDependent. The dependents are followed even
// when the update found no row, because their tables are searched by article number alone.
void ArticleMove::moveArticle(const QString& number, const QString& name)
{
    if (exec({QStringLiteral("update ~MART set FirmenID=1 where ARTNR=") + GetSQLStringExact(number)}) > 0)
        log(QStringLiteral(" » Artikel umziehen: ") + quoted(number) + QLatin1Char(' ') + quoted(name));
    else
        log(QStringLiteral(" ! Artikel nicht gefunden, nicht umgezogen: ") + quoted(number) +
            QLatin1Char(' ') + quoted(name));
    moveAccessories(number);
    moveSetArticles(number);
    moveBillOfMaterial(number);
}

// There is no filter on the company: a dependent article already in company 1 also has both groups
// overwritten. One reached by several routes, say as accessory and as set member, is updated and
// logged each time with the same values.
void ArticleMove::moveDependent(const QString& number, const QString& kind)
{
    // The groups are typed texts: stored in the suite's form.
    const int changed =
        exec({QStringLiteral("update ~MART set FirmenID=1,"),
              QStringLiteral("OBERGRUPPE=") + GetSQLString(m_options.dependentMainGroup) + QLatin1Char(','),
              QStringLiteral("GRUPPE=") + GetSQLString(m_options.dependentGroup),
              QStringLiteral("where ARTNR=") + GetSQLStringExact(number)});
    if (changed == 0) {
        log(QStringLiteral("    ! ") + kind + QStringLiteral(" nicht gefunden, nicht umgezogen: ") +
            quoted(number));
        return;
    }
    // The name lookup uses m_qry again, which is possible because the callers' lists are already
    // in memory.
    log(QStringLiteral("    » ") + kind + QStringLiteral(" umziehen: ") + quoted(number) + QLatin1Char(' ') +
        quoted(xuGetArtikelBezeichnung(m_qry, number)));
}

// Goes one level deep: accessories of an accessory are not looked up.
void ArticleMove::moveAccessories(const QString& number)
{
    const QList<QStringList> accessories = rows(
        {QStringLiteral("select ARTNR from ~MARTZUB where MASTERARTNR=") + GetSQLStringExact(number)}, 1);
    if (accessories.isEmpty())
        return;
    log(QStringLiteral("  » Zubehör-Artikel:") + QString::number(accessories.size()));
    for (const QStringList& accessory : accessories)
        moveDependent(accessory.at(0), QStringLiteral("Zubehör-Artikel"));
}

// An article leads a set when its position has SORTIERUNG=1, and only then do the other members
// follow. For a set with A at 1, B at 2 and C at 3, moving A takes B and C along, while moving B
// through this method takes nothing. An article leading several sets brings the members of each.
void ArticleMove::moveSetArticles(const QString& number)
{
    const QList<QStringList> sets = rows({QStringLiteral("select NR,ARTNR from ~SETPOS where ARTNR=") +
                                          GetSQLStringExact(number) + QStringLiteral(" and SORTIERUNG=1")},
                                         1);
    for (const QStringList& set : sets) {
        const QString setNumber = set.at(0);
        log(QStringLiteral("  » Artikel ist Hauptartikel im Set:") + setNumber);
        const QList<QStringList> members =
            rows({QStringLiteral("select ARTNR from ~SETPOS where NR=") + GetSQLInt(setNumber) +
                  QStringLiteral(" and SORTIERUNG > 1")},
                 1);
        log(QStringLiteral("  » Set-Artikel:") + QString::number(members.size()));
        for (const QStringList& member : members)
            moveDependent(member.at(0), QStringLiteral("Set-Artikel"));
    }
}

// Example: A lists B, B lists C and C lists D. Moving A moves B and C, and D is left alone. The
// fixed depth also means that a list leading back to its own article can't loop forever.
void ArticleMove::moveBillOfMaterial(const QString& number)
{
    auto positionsOf = [this](const QString& article) {
        return rows(
            {QStringLiteral("select ARTNRPOS from ~FERSLPOS where ARTNR=") + GetSQLStringExact(article)}, 1);
    };
    const QList<QStringList> positions = positionsOf(number);
    if (positions.isEmpty())
        return;
    log(QStringLiteral("  » Artikel hat Fertigungsstückliste mit Artikeln:") +
        QString::number(positions.size()));
    for (const QStringList& position : positions) {
        const QString part = position.at(0);
        moveDependent(part, QStringLiteral("Fert.St.Liste Artikel"));
        // One level further down; deeper levels are not followed.
        const QList<QStringList> subPositions = positionsOf(part);
        if (subPositions.isEmpty())
            continue;
        log(QStringLiteral("  » Artikel hat Baugruppen-Fertigungsstückliste mit Artikeln:") +
            QString::number(subPositions.size()));
        for (const QStringList& sub : subPositions)
            moveDependent(sub.at(0), QStringLiteral("Fert.St.Liste Baugruppe Artikel"));
    }
}

// The step must do its database work through m_qry, since the savepoint belongs to that
// connection. Only DbError is handled here; other exceptions pass through to the caller.
void ArticleMove::tolerant(const QString& errorName, const std::function<void()>& step)
{
    DbSavepoint savepoint(m_qry->connection(), QStringLiteral("artumzug_schritt"));
    try {
        step();
        // Inside the try, so a DbError while releasing is treated like a failure of the step
        // itself.
        savepoint.release();
    } catch (const DbError& e) {
        // Logged before the rollback, so the cause is in the protocol even if the rollback fails
        // and the whole move ends.
        log(QStringLiteral("! ") + errorName + QStringLiteral(" Fehler: ") + e.text() +
            QStringLiteral("!!!"));
        if (!savepoint.rollback(nullptr))
            throw DbError(QStringLiteral("%1: %2 (die Datenbank hat dabei die Transaktion beendet)")
                              .arg(errorName, e.text()));
    }
}

// Three independent steps: a failure in one leaves the results of the others standing. The main
// group record itself moves here, after its articles.
void ArticleMove::moveGroupAndWorkshop()
{
    const QString group = m_options.mainGroup.trimmed();
    tolerant(QStringLiteral("Obergruppe umziehen"), [&] {
        if (!group.isEmpty() && exec({QStringLiteral("update ~ARTGRUPP set FirmenID=1 where GRUPPENBEZ=") +
                                      GetSQLStringExact(group)}) == 0)
            log(QStringLiteral("! Obergruppe nicht gefunden, nicht umgezogen: ") + quoted(group));
        else
            log(QStringLiteral("» Obergruppe umziehen: ") + quoted(group));
    });
    // Takes workshop articles of any group that are still in company 2; those moved earlier
    // already have FirmenID=1 and are not counted again.
    tolerant(QStringLiteral("Werkstatt-Artikel umziehen"), [&] {
        const int changed =
            exec({QStringLiteral("update ~MART set FirmenID=1 where FirmenID=2 and WERKSTATTARTIKEL=1")});
        log(QStringLiteral("» Werkstatt-Artikel umziehen:") + QString::number(changed));
    });
    tolerant(QStringLiteral("Werkstatt-Aufträge umziehen"), [&] {
        // Company and mark change in one statement, because a second one could no longer pick out
        // these orders by FirmenID=2.
        const int changed = exec({QStringLiteral("update ~REPAUF set FirmenID=1, KOTRBEZ=") + marker() +
                                  QStringLiteral(" where FirmenID=2")});
        log(QStringLiteral("» Werkstatt-Aufträge umziehen:") + QString::number(changed));
    });
}

// activeRentalOrders only widens the selection and has no effect while rentalOrders is off.
void ArticleMove::moveRentalOrders()
{
    if (!m_options.rentalOrders) {
        log(QStringLiteral("» Miet-Aufträge umziehen: Ausgeschaltet!"));
        return;
    }
    // The two lists differ in status 1 alone: an order with status 1 moves only when active orders
    // are included, one with status 4 moves either way.
    const QString statuses =
        m_options.activeRentalOrders ? QStringLiteral("(1,2,3,4,7)") : QStringLiteral("(2,3,4,7)");
    tolerant(QStringLiteral("Miet-Aufträge umziehen"), [&] {
        const int changed =
            exec({QStringLiteral("update ~MAUFKO set FirmenID=1,KENNZ10=") + marker() +
                  QStringLiteral(" where FirmenID=2 and MAUFKO.BEREICH=2 and STATUSNR in ") + statuses});
        log(QStringLiteral("» Miet-Aufträge umziehen:") + QString::number(changed));
    });
}

} // namespace

ArticleMoveOptions readArticleMoveSettings(AdoQuery* qry)
{
    ArticleMoveOptions options;
    options.mainGroup = GetParamText1(qry, kParam, kMainGroup, QString());
    options.dependentMainGroup = GetParamText1(qry, kParam, kDependentMainGroup, QString());
    options.dependentGroup = GetParamText1(qry, kParam, kDependentGroup, QString());
    options.rentalOrders = CheckParam(qry, kParam, kRentalOrders);
    options.activeRentalOrders = CheckParam(qry, kParam, kActiveRentalOrders);
    return options;
}

// `asRead` should hold the values loaded before editing, as the comparison with it decides what
// counts as changed. All writes share one transaction, so the settings are stored together.
void writeArticleMoveSettings(AdoQuery* qry, const ArticleMoveOptions& options,
                              const ArticleMoveOptions& asRead)
{
    xQueryReset reset(qry);
    DbTransaction transaction(qry);
    ChangeWriter writer(qry);
    // The main group is a key into the articles: kept as given, to match again. The
    // groups given to dependent articles are stored texts in the suite's form.
    const std::tuple<const QString*, QString, bool> texts[] = {
        {&kMainGroup, GetSQLStringExact(options.mainGroup.trimmed()), options.mainGroup != asRead.mainGroup},
        {&kDependentMainGroup, GetSQLString(options.dependentMainGroup),
         options.dependentMainGroup != asRead.dependentMainGroup},
        {&kDependentGroup, GetSQLString(options.dependentGroup),
         options.dependentGroup != asRead.dependentGroup}};
    // The changed flag is handed to the writer along with the assignment, so unchanged texts are
    // passed too, marked as such.
    for (const auto& [variant, literal, changed] : texts)
        writer.assign(kParam, *variant, QStringLiteral("PARAMTEXT1=") + literal, changed);
    const std::tuple<const QString*, bool, bool> boxes[] = {
        {&kRentalOrders, options.rentalOrders, asRead.rentalOrders},
        {&kActiveRentalOrders, options.activeRentalOrders, asRead.activeRentalOrders}};
    // A ticked box is a row with PARAMINT1=1, an unticked one has no row. From ticked to unticked
    // the row is deleted; with equal states nothing is touched.
    for (const auto& [variant, ticked, tickedBefore] : boxes) {
        if (ticked == tickedBefore)
            continue;
        if (ticked)
            ParamWriteParams(qry, kParam, *variant, QStringLiteral("PARAMINT1=1"));
        else
            DeleteParam(qry, kParam, *variant);
    }
    transaction.commit();
}

// An empty result means the options are usable. Without a main group no dependent article moves,
// so the other two groups aren't demanded. With a main group set, one blank dependent group is
// enough for the message, since moveDependent writes both. runArticleMove does not call this
// check, so it belongs before the start.
QString articleMoveProblem(const ArticleMoveOptions& options)
{
    if (options.mainGroup.trimmed().isEmpty())
        return {};
    if (options.dependentMainGroup.trimmed().isEmpty() || options.dependentGroup.trimmed().isEmpty())
        return QStringLiteral("Bitte gib die Obergruppe und die Gruppe an, die die umgezogenen Zubehör-, "
                              "Set- und Stücklisten-Artikel bekommen sollen.[LF]Ohne sie würden diese "
                              "Artikel ihre Gruppen verlieren.");
    return {};
}

// Returns true after the commit. On a DbError it returns false with the text in `error`, which is
// left untouched on success. Steps that failed under their savepoint don't make the result false;
// they show up only in the protocol.
bool runArticleMove(AdoQuery* qry, const ArticleMoveOptions& options,
                    const std::function<void(const QString&)>& protocol, QString& error)
{
    ArticleMove move(qry, options, protocol);
    xQueryReset reset(qry);
    protocol(QStringLiteral("Protokoll:"));
    move.log(QStringLiteral("Start!"));
    try {
        // Declared inside the try block, so the transaction object is already destroyed when the
        // handler below reports that nothing was changed.
        DbTransaction transaction(qry);
        // The marking comes first because everything after it takes records out of company 2.
        move.markArticles();
        move.moveGroupArticles();
        move.moveGroupAndWorkshop();
        move.moveRentalOrders();
        // A database that ended the transaction would let the commit pass on nothing.
        if (!transactionOpen(qry->connection()))
            throw DbError(QStringLiteral("Die Datenbank hat die Transaktion beendet."));
        transaction.commit();
    } catch (const DbError& e) {
        error = e.text();
        move.log(QStringLiteral("! Fehler: ") + error + QStringLiteral("!!!"));
        move.log(QStringLiteral("! Der Umzug wurde abgebrochen, es wurde nichts geändert."));
        move.log(QStringLiteral("Ende!"));
        return false;
    }
    move.log(QStringLiteral("Ende!"));
    return true;
}
