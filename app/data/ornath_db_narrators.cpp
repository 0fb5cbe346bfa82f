/*
 * Searches narrators, lists their teachers, students and hadiths, and loads the stored
 * transmission tree of a hadith. Narrator lists favour those with the most hadiths, whether they
 * come from a full-text match or from browsing with an empty query. Trees are kept as JSON, which
 * is checked field by field while it is turned into nodes and edges: a missing tree gives an empty
 * result, a malformed one throws. Names and grades in a tree come from the in-memory summaries
 * where available, in preference to the text stored in the JSON.
 */
#include "ornath_db.h"
#include "ornath_db_sql.h"
#include "search_input.h"

#include "core/arabic_norm.h"
#include "core/errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

// Looks columns up by name and needs the full narrators row, which is why the queries feeding it
// select every column of that table.
NarratorRecord OrnathDatabase::_mapNarratorRow(const sql::Row &row)
{
    NarratorRecord n;
    n.id = row.integer(QStringLiteral("id"));
    row.text(QStringLiteral("external_id"));
    n.nameAr = row.text(QStringLiteral("name_ar"));
    n.displayNameAr = row.text(QStringLiteral("display_name_ar"));
    n.shuhraAr = row.optText(QStringLiteral("shuhra_ar"));
    n.kunyaAr = row.optText(QStringLiteral("kunya_ar"));
    n.nasabAr = row.optText(QStringLiteral("nasab_ar"));
    n.laqabAr = row.optText(QStringLiteral("laqab_ar"));
    n.tabaqaAr = row.optText(QStringLiteral("tabaqa_ar"));
    row.optInteger(QStringLiteral("tabaqa_rank"));
    n.birthHijri = row.optText(QStringLiteral("birth_hijri"));
    n.deathHijri = row.optText(QStringLiteral("death_hijri"));
    row.optInteger(QStringLiteral("death_hijri_num"));
    n.cityAr = row.optText(QStringLiteral("city_ar"));
    n.gradeAr = row.optText(QStringLiteral("grade_ar"));
    n.gradeTier = row.text(QStringLiteral("grade_tier"));
    n.bioAr = row.optText(QStringLiteral("bio_ar"));
    n.hadithCountTotal = row.integer(QStringLiteral("hadith_count_total"));
    n.hadithCountBukhari = row.integer(QStringLiteral("hadith_count_bukhari"));
    n.hadithCountMuslim = row.integer(QStringLiteral("hadith_count_muslim"));
    n.hadithCountRiyad = row.integer(QStringLiteral("hadith_count_riyad"));
    return n;
}

QList<sql::Row> OrnathDatabase::_executeNarratorFts(const QString &ftsQuery,
                                                    const std::optional<QString> &tier) const
{
    // The matches only filter a walk of the narrators in hadith-count order, which stops
    // at the limit: a short prefix matching most of the table no longer reads and sorts
    // every matching row. The unary + keeps SQLite from turning the filter into rowid
    // lookups; the tier's own index keeps that walk in order with a tier.
    static const QString base = QStringLiteral(
        "SELECT n.* FROM narrators n "
        "WHERE +n.id IN (SELECT rowid FROM narrators_fts WHERE narrators_fts MATCH ?) "
        "ORDER BY n.hadith_count_total DESC, n.id LIMIT ?");
    static const QString byTier = QStringLiteral(
        "SELECT n.* FROM narrators n "
        "WHERE n.grade_tier = ? AND +n.id IN (SELECT rowid FROM narrators_fts "
        "WHERE narrators_fts MATCH ?) ORDER BY n.hadith_count_total DESC, n.id LIMIT ?");
    // An empty tier means the same as no tier. The tier's question mark comes before the match in
    // byTier, so the bound values must keep that order.
    if (tier && !tier->isEmpty())
        return run(byTier, {*tier, ftsQuery, kNarratorLimit});
    return run(base, {ftsQuery, kNarratorLimit});
}

// Text that yields no full-text query does not mean no results: the call then lists the narrators
// of the tier, or of the whole table, by hadith count.
QList<NarratorRecord> OrnathDatabase::searchNarrators(const QString &typed,
                                                      const std::optional<QString> &tier) const
{
    const QString query = searchinput::boundSearchText(typed);
    const bool hasTier = tier && !tier->isEmpty();
    const QString prefixQuery = buildSafeFtsQuery(query, true);
    QList<sql::Row> rows;
    if (!prefixQuery.isEmpty()) {
        rows = _executeNarratorFts(prefixQuery, tier);
        // The whole-word query is a second attempt made only when the prefix form found nothing,
        // so its rows replace an empty list and need no check for duplicates.
        if (rows.isEmpty() && prefixQuery.endsWith(QLatin1Char('*'))) {
            const QString wholeWords = buildSafeFtsQuery(query, false);
            if (!wholeWords.isEmpty())
                rows = _executeNarratorFts(wholeWords, tier);
        }
    } else if (hasTier) {
        rows = run(QStringLiteral("SELECT * FROM narrators WHERE grade_tier = ? "
                                  "ORDER BY hadith_count_total DESC, id LIMIT ?"),
                   {*tier, kNarratorLimit});
    } else {
        rows = run(
            QStringLiteral("SELECT * FROM narrators ORDER BY hadith_count_total DESC, id LIMIT ?"),
            {kNarratorLimit});
    }
    QList<NarratorRecord> out;
    out.reserve(rows.size());
    for (const sql::Row &row : rows)
        out.append(_mapNarratorRow(row));
    return out;
}

std::optional<NarratorRecord> OrnathDatabase::getNarratorById(qint64 id) const
{
    const auto rows = run(QStringLiteral("SELECT * FROM narrators WHERE id = ? LIMIT 1"), {id});
    if (rows.isEmpty())
        return std::nullopt;
    return _mapNarratorRow(rows.first());
}

// Walks the edges from one end: filterColumn is matched against the given narrator and joinColumn
// names the people returned. Column names cannot be bound as parameters, so both go into the SQL
// as text and must be fixed literals from the code, never input.
QList<NarratorRelation> OrnathDatabase::relations(const char *joinColumn, const char *filterColumn,
                                                  qint64 narratorId) const
{
    const QString sqlText =
        QStringLiteral(
            "SELECT n.id, n.display_name_ar, n.grade_tier, n.death_hijri, e.occurrence_count "
            "FROM isnad_edges e JOIN narrators n ON n.id = e.%1 WHERE e.%2 = ? "
            "ORDER BY e.occurrence_count DESC, n.hadith_count_total DESC LIMIT ?")
            .arg(QLatin1String(joinColumn), QLatin1String(filterColumn));
    QList<NarratorRelation> out;
    for (const sql::Row &row : run(sqlText, {narratorId, kRelationLimit})) {
        NarratorRelation r;
        r.id = row.integer(QStringLiteral("id"));
        r.displayNameAr = row.text(QStringLiteral("display_name_ar"));
        row.text(QStringLiteral("grade_tier"));
        row.optText(QStringLiteral("death_hijri"));
        r.occurrenceCount = row.integer(QStringLiteral("occurrence_count"));
        out.append(std::move(r));
    }
    return out;
}

// A narrator's teachers are on the edges where he is the student, so the filter is on student_id
// and the join on teacher_id. getNarratorStudents swaps the two.
QList<NarratorRelation> OrnathDatabase::getNarratorTeachers(qint64 narratorId) const
{
    return relations("teacher_id", "student_id", narratorId);
}

QList<NarratorRelation> OrnathDatabase::getNarratorStudents(qint64 narratorId) const
{
    return relations("student_id", "teacher_id", narratorId);
}

// Returns the first kNarratorHadithLimit hadiths only, as the offset is fixed at zero. Without a
// collection they are grouped by collection, so the limit may be used up before later collections
// are reached.
QList<HadithRecord> OrnathDatabase::getNarratorHadiths(qint64 narratorId,
                                                       std::optional<qint64> collectionId) const
{
    // Starts from the link table, so the SELECT is written out here. The hadiths table keeps the
    // alias h, and the shared joins follow it.
    const QString base = QStringLiteral("SELECT ") + kHadithColumnList +
                         QStringLiteral(", nh.role AS narrator_role FROM narrator_hadiths nh "
                                        "JOIN hadiths h ON h.id = nh.hadith_id ") +
                         kHadithJoins;
    // The leading space separates it from the ORDER BY clauses, which end without one.
    const QString page = QStringLiteral(" LIMIT ? OFFSET ?");
    QList<sql::Row> rows;
    if (collectionId) {
        rows = run(base +
                       QStringLiteral("WHERE nh.narrator_id = ? AND nh.collection_id = ? "
                                      "ORDER BY h.hadith_order") +
                       page,
                   {narratorId, *collectionId, kNarratorHadithLimit, qint64(0)});
    } else {
        rows = run(base +
                       QStringLiteral(
                           "WHERE nh.narrator_id = ? ORDER BY nh.collection_id, h.hadith_order") +
                       page,
                   {narratorId, kNarratorHadithLimit, qint64(0)});
    }
    return mapHadithRows(rows);
}

namespace {

// Reports JSON that parses but has the wrong shape; text that does not parse raises FormatError
// instead. Since it never returns, the helpers below can go on after a failed check as if the
// value had the right type.
[[noreturn]] void treeError(const QString &what)
{
    throw TypeError(QStringLiteral("isnad tree: %1").arg(what));
}

// A missing key and an explicit null both count as an empty list. Any other value that is not an
// array is an error.
QJsonArray arrayOrEmpty(const QJsonObject &obj, const QString &key)
{
    const QJsonValue v = obj.value(key);
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isArray())
        treeError(QStringLiteral("\"%1\" is not an array").arg(key));
    return v.toArray();
}

QString requiredString(const QJsonObject &obj, const QString &key)
{
    // A missing key gives an undefined value, which is not a string, so absence fails in the same
    // way as a wrong type.
    const QJsonValue v = obj.value(key);
    if (!v.isString())
        treeError(QStringLiteral("\"%1\" must be a string").arg(key));
    return v.toString();
}

// An integer field, read without a detour through double, which loses the low bits of
// large ids. A fraction is cut toward zero; a number outside 64 bits is refused, since
// converting it would be undefined.
qint64 integerField(const QJsonValue &v, const QString &key)
{
    if (!v.isDouble())
        treeError(QStringLiteral("\"%1\" must be a number").arg(key));
    // toInteger gives its fallback for anything that is not an exact 64-bit integer.
    const qint64 exact = v.toInteger(0);
    // Two different fallbacks expose an inexact value. 7 gives 7 both times and a true 0 gives 0
    // both times, but 2.5 gives 0 and then 1, so it goes on to be cut to 2.
    if (exact == v.toInteger(1))
        return exact;
    const double cut = std::trunc(v.toDouble());
    // The upper bound is exclusive because two to the power of 63 is one more than the largest
    // 64-bit integer, while its negative still fits. Writing the test as a negated range also
    // refuses NaN, for which every comparison is false.
    if (!(cut >= -0x1p63 && cut < 0x1p63))
        treeError(QStringLiteral("\"%1\" is out of the 64-bit range").arg(key));
    return qint64(cut);
}

double requiredNumber(const QJsonObject &obj, const QString &key)
{
    const QJsonValue v = obj.value(key);
    if (!v.isDouble())
        treeError(QStringLiteral("\"%1\" must be a number").arg(key));
    return v.toDouble();
}

} // namespace

// Returns nothing when the hadith has no stored tree. Any malformed node or edge throws, so a
// caller never receives a partly filled tree.
std::optional<IsnadTree> OrnathDatabase::getIsnadTree(qint64 hadithId) const
{
    const auto rows =
        run(QStringLiteral("SELECT hadith_id, node_count, chain_count, max_depth, tree_json "
                           "FROM hadith_isnad_trees WHERE hadith_id = ? LIMIT 1"),
            {hadithId});
    if (rows.isEmpty())
        return std::nullopt;
    const sql::Row &row = rows.first();

    QJsonParseError parseError;
    const QJsonDocument doc =
        QJsonDocument::fromJson(row.text(QStringLiteral("tree_json")).toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw FormatError(QStringLiteral("isnad tree: %1").arg(parseError.errorString()));
    // An array at the top level also parses without error, so the parser's success does not settle
    // this.
    if (!doc.isObject())
        treeError(QStringLiteral("the top level is not an object"));
    const QJsonObject root = doc.object();

    IsnadTree tree;
    for (const QJsonValue &v : arrayOrEmpty(root, QStringLiteral("nodes"))) {
        if (!v.isObject())
            treeError(QStringLiteral("a node is not an object"));
        const QJsonObject o = v.toObject();
        IsnadTreeNode node;
        const QJsonValue nid = o.value(QStringLiteral("nid"));
        // Points into m_summaries, without copying, and is used only within this pass of the loop.
        // It stays null when nid is absent, null or unknown to the summaries.
        const NarratorSummary *summary = nullptr;
        if (!nid.isUndefined() && !nid.isNull()) {
            node.nid = integerField(nid, QStringLiteral("nid"));
            const auto it = m_summaries.constFind(*node.nid);
            if (it != m_summaries.constEnd())
                summary = &*it;
        }
        node.id = requiredString(o, QStringLiteral("id"));
        const QJsonValue lbl = o.value(QStringLiteral("lbl"));
        const QJsonValue t = o.value(QStringLiteral("t"));
        // The summary wins over the stored text, so a tree shows the same name as the other
        // screens fed from m_summaries. Without one, a stored value that is not a string is
        // replaced by a default and does not fail the tree.
        node.lbl = summary ? summary->displayNameAr : (lbl.isString() ? lbl.toString() : QString());
        node.t = summary ? summary->gradeTier
                         : (t.isString() ? t.toString() : QStringLiteral("unknown"));
        // No check for absence is needed before this call: an undefined value is not a number, so
        // integerField throws.
        node.l = integerField(o.value(QStringLiteral("l")), QStringLiteral("l"));
        node.x = requiredNumber(o, QStringLiteral("x"));
        node.y = requiredNumber(o, QStringLiteral("y"));
        tree.nodes.append(std::move(node));
    }
    for (const QJsonValue &v : arrayOrEmpty(root, QStringLiteral("edges"))) {
        if (!v.isObject())
            treeError(QStringLiteral("an edge is not an object"));
        const QJsonObject o = v.toObject();
        IsnadTreeEdge edge;
        edge.f = requiredString(o, QStringLiteral("f"));
        edge.t = requiredString(o, QStringLiteral("t"));
        const QJsonValue r = o.value(QStringLiteral("r"));
        // Unlike f and t, r may be missing or null, and toString then gives an empty string. A
        // number or another type is still refused, since toString would silently turn it into an
        // empty string as well.
        if (!r.isUndefined() && !r.isNull() && !r.isString())
            treeError(QStringLiteral("\"r\" must be a string or null"));
        edge.r = r.toString();
        tree.edges.append(std::move(edge));
    }
    // The counts and the depth are taken from the row's own columns and are not recomputed from
    // the parsed nodes and edges.
    tree.hadithId = row.integer(QStringLiteral("hadith_id"));
    tree.nodeCount = row.integer(QStringLiteral("node_count"));
    tree.chainCount = row.integer(QStringLiteral("chain_count"));
    tree.maxDepth = row.integer(QStringLiteral("max_depth"));
    return tree;
}
