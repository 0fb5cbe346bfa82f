/*
 * Links the men named in the sanads of the two Sahihs to narrators and writes the outcome to the
 * database, the report and an optional results file. linkNarrators drives it: rows are read in id
 * order, linkChains parses and links them in two passes, and the finished chains, read-only from
 * then on, feed roles, companions, trees, edges and scores. The linker carries what the first pass
 * learns into the second. In a chain ids[r][i] reads mention i of route r, 0 meaning unlinked.
 * Hadith counts and part of the report read the tables back, so they come after the inserts.
 */
#include "isnad/chain_links.h"

#include "isnad/chain_context.h"
#include "isnad/isnad_tree.h"
#include "isnad/isnad_words.h"

#include "core/arabic_norm.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <set>

#include <stdexcept>

namespace {

// A name as the dev set and the chains are compared: its letters, whether the text writes
// "عبد الله" or "عبدالله".
QString plain(const QString &s)
{
    return normalizeArabic(s).remove(QLatin1Char(' '));
}

} // namespace

// Riyad rows carry the matn as text and an empty opening. For the others the opening is cut to 240
// characters, the length narrativeMention reads. Later steps rely on the id order: linkChains
// takes the element before as the riwaya before, writeTrees groups neighbours with one number, and
// linkRiyadCompanions passes on the previous companion.
QList<ChainSource> readChainSources(DbWriter &db)
{
    sqlite::Statement rows =
        db.query(QStringLiteral("SELECT id, collection_id, hadith_number,"
                                " CASE WHEN collection_id = %1 THEN matn_ar ELSE sanad_ar END,"
                                " CASE WHEN collection_id = %1 THEN '' ELSE"
                                " substr(coalesce(matn_ar, ''), 1, 240) END"
                                " FROM hadiths WHERE collection_id IN (%2, %3, %1) ORDER BY id")
                     .arg(int(Collection::Riyad))
                     .arg(int(Collection::Bukhari))
                     .arg(int(Collection::Muslim)));
    QList<ChainSource> out;
    while (rows.step())
        out.append({rows.int64(0), int(rows.int64(1)), rows.text(2), rows.text(3), rows.text(4)});
    return out;
}

QList<LinkedChain> linkChains(NarratorLinker &linker, const QList<ChainSource> &sources)
{
    QList<LinkedChain> out;
    for (const ChainSource &s : sources) {
        // Riyad rows are left out, so writeTrees may take a chain that is not al-Bukhari's as
        // Muslim's.
        if (s.collectionId != Collection::Bukhari && s.collectionId != Collection::Muslim)
            continue;
        LinkedChain c;
        c.hadithId = s.hadithId;
        c.collectionId = s.collectionId;
        c.hadithNumber = s.hadithNumber;
        c.parse = splitIsnad(s.text);
        // Both additions come before any linking, so that the added men are given ids together
        // with the rest of their route.
        joinSharedTails(c.parse);
        if (const std::optional<IsnadMention> told = narrativeMention(s.matnOpening))
            appendNarrative(c.parse, *told);
        out.append(std::move(c));
    }
    // A first pass learns who is seen to narrate from whom where the names leave no doubt;
    // the second reads the bare names ("سفيان", "حماد") in that light.
    for (const LinkedChain &c : std::as_const(out)) {
        // A copy is linked and settled, because settleLinks removes mentions and the second pass
        // must start from the full parse.
        IsnadParse parse = c.parse;
        QList<QList<qint64>> ids = linker.link(parse, c.collectionId, NarratorLinker::kSureMargin);
        // Settling comes before remember, so that men the matn only tells of are not learned as
        // someone's teachers.
        settleLinks(parse, ids, linker);
        for (qsizetype r = 0; r < parse.routes.size() && r < ids.size(); ++r)
            linker.remember(parse.routes.at(r), ids.at(r), c.collectionId);
    }
    // Counts mentions, not hadiths: a man read in two routes of one hadith adds 2, copies
    // included.
    QHash<qint64, int> cited;
    for (qsizetype k = 0; k < out.size(); ++k) {
        LinkedChain &c = out[k];
        // This loop starts only when all chains have been remembered; merged with the one above,
        // it would read early chains with less knowledge than late ones.
        c.ids = linker.link(c.parse, c.collectionId);
        c.toldDropped = settleLinks(c.parse, c.ids, linker);
        // A back-reference reads its last man in the riwaya before and takes its tail.
        if (k > 0 && out.at(k - 1).collectionId == c.collectionId)
            c.borrowedTail = borrowReferredTail(c.parse, c.ids, c.collectionId, out.at(k - 1).parse,
                                                out.at(k - 1).ids, linker);
        for (const QList<qint64> &route : std::as_const(c.ids))
            for (qint64 id : route)
                if (id != 0)
                    cited[id] += 1;
    }
    // Handed over after the loop, so no chain is linked against half-filled counts.
    linker.setCitations(std::move(cited));
    return out;
}

// Both sides are compared normalised and without spaces, but the kind is returned as the list
// spells it, so spelling variants share one key in score.kinds.
QString devSetKind(const QString &writtenName)
{
    const QString name = plain(writtenName);
    for (const QString &kind : isnad_words::devSetKinds()) {
        if (name == plain(kind))
            return kind;
    }
    return QStringLiteral("other");
}

// Reads one annotation a line: hadith id, place, name and narrator id, separated by tabs, with "-"
// where there is no id to compare. A scored line ends as correct, unlinked, wrong or notFound, so
// these four add up to scored. A malformed line stops the run with its number; blank lines and #
// lines are passed over.
DevSetScore scoreDevSet(const QString &path, const QList<LinkedChain> &chains,
                        const NarratorLinker &linker)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read the dev set " + path.toStdString());
    QHash<qint64, const LinkedChain *> byId;
    for (const LinkedChain &c : chains)
        byId.insert(c.hadithId, &c);

    // One mention with its linked id. The routes are laid end to end, so an annotated place counts
    // on from one route into the next.
    struct Flat
    {
        QString text;
        qint64 id;
    };
    DevSetScore score;
    qint64 current = -1;
    QList<Flat> flat;
    QList<bool> used;
    const auto nameOf = [&](qint64 id) {
        return id == 0 ? QStringLiteral("—")
                       : QStringLiteral("%1 %2").arg(linker.narrator(id).displayNameAr).arg(id);
    };
    int lineNo = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        bool okId = false;
        bool okPos = false;
        const qint64 hadithId = f.value(0).toLongLong(&okId);
        const int pos = f.value(1).toInt(&okPos);
        const QString expectedText = f.value(3).trimmed();
        bool okNarrator = false;
        const qint64 expected = expectedText.toLongLong(&okNarrator);
        if (f.size() < 4 || !okId || !okPos || (!okNarrator && expectedText != QLatin1String("-")))
            throw std::runtime_error(
                QStringLiteral("dev set line %1 is malformed").arg(lineNo).toStdString());
        // A hadith begins whenever the id changes, so its lines must stand together: in two
        // separate groups it would count twice and its mentions could be matched again.
        if (hadithId != current) {
            current = hadithId;
            ++score.hadiths;
            flat.clear();
            // A hadith that is not among the chains leaves flat empty, and its scored lines end in
            // notFound.
            if (const LinkedChain *c = byId.value(hadithId)) {
                for (qsizetype r = 0; r < c->parse.routes.size(); ++r) {
                    const IsnadRoute &route = c->parse.routes.at(r);
                    for (qsizetype i = 0; i < route.mentions.size(); ++i)
                        flat.append({plain(route.mentions.at(i).text),
                                     r < c->ids.size() ? c->ids.at(r).value(i) : 0});
                }
            }
            used = QList<bool>(flat.size(), false);
        }
        // A "-" line has already opened its hadith above, so it counts towards hadiths but not
        // towards scored.
        if (!okNarrator)
            continue;
        ++score.scored;
        // The mention at the annotated place, or, when the splitter has since moved the
        // names, the first unused mention of the same name.
        const QString want = plain(f.at(2));
        // Places in the file start at 1: if the first route has 4 mentions, place 5 is index 4,
        // the first man of the second route. used keeps two lines with the same name from scoring
        // the same mention.
        qsizetype at = pos - 1;
        if (at < 0 || at >= flat.size() || used.at(at) || flat.at(at).text != want) {
            at = -1;
            for (qsizetype k = 0; k < flat.size(); ++k) {
                if (!used.at(k) && flat.at(k).text == want) {
                    at = k;
                    break;
                }
            }
        }
        // A kin word the text now names at once ("جده عبد الرحمن بن عوف") is still the
        // mention annotated.
        for (qsizetype k = 0; at < 0 && k < flat.size(); ++k)
            if (!used.at(k) && flat.at(k).text.startsWith(want) &&
                isnad_words::relations().contains(normalizeArabic(f.at(2)).simplified()))
                at = k;
        const QString where = QStringLiteral("%1/%2 %3").arg(hadithId).arg(pos).arg(f.at(2));
        if (at < 0) {
            ++score.notFound;
            score.errors.append(where + QStringLiteral(": not a mention any more"));
            continue;
        }
        used[at] = true;
        const qint64 got = flat.at(at).id;
        // The pair holds lines compared and lines right. A line without a mention has left the
        // loop by now, so the kinds can add up to less than scored.
        auto &kind = score.kinds[devSetKind(f.at(2))];
        ++kind.first;
        if (got == expected) {
            ++score.correct;
            ++kind.second;
        } else if (got == 0) {
            ++score.unlinked;
            score.errors.append(where + QStringLiteral(": unlinked, is ") + nameOf(expected));
        } else {
            ++score.wrong;
            score.errors.append(where + QStringLiteral(": ") + nameOf(got) +
                                QStringLiteral(" instead of ") + nameOf(expected));
        }
    }
    return score;
}

namespace {

// One tree per hadith: every route of every row that shares its number (for Muslim, the
// riwayat of one Abd al-Baqi number), merged; each of those rows gets the same tree.
// Returns the rows given a tree and the rows of the two Sahihs.
std::pair<int, int> writeTrees(DbWriter &db, const QList<LinkedChain> &chains,
                               const NarratorLinker &linker)
{
    DbWriter::Statement ins = db.prepare(QStringLiteral(
        "INSERT INTO hadith_isnad_trees (hadith_id, node_count, chain_count, max_depth, tree_json)"
        " VALUES (?, ?, ?, ?, ?)"));
    int withTree = 0;
    qsizetype k = 0;
    while (k < chains.size()) {
        // end is one past the last row of the group: with the numbers 7, 7, 8 the first turn
        // covers rows 0 and 1 and the next starts at 2. Only neighbours are merged, so the order
        // of chains matters.
        qsizetype end = k + 1;
        while (end < chains.size() && chains.at(end).collectionId == chains.at(k).collectionId &&
               chains.at(end).hadithNumber == chains.at(k).hadithNumber)
            ++end;
        QList<TreeChain> routes;
        for (qsizetype c = k; c < end; ++c) {
            const LinkedChain &chain = chains.at(c);
            for (qsizetype r = 0; r < chain.parse.routes.size(); ++r) {
                const IsnadRoute &route = chain.parse.routes.at(r);
                TreeChain tc;
                tc.reachesProphet = route.reachesProphet;
                int lastSlot = -1;
                for (qsizetype i = 0; i < route.mentions.size(); ++i) {
                    const IsnadMention &m = route.mentions.at(i);
                    // A new inner list begins when the slot changes: slots 0, 1, 1, 2 give lists
                    // of one, two and one men. Men of one slot must therefore be neighbours in the
                    // route. The isEmpty test opens the first list whatever its slot number is.
                    if (tc.slotList.isEmpty() || m.slot != lastSlot)
                        tc.slotList.append(QList<TreeMention>());
                    lastSlot = m.slot;
                    const qint64 id = r < chain.ids.size() ? chain.ids.at(r).value(i) : 0;
                    TreeMention tm;
                    tm.via = m.via;
                    if (id != 0) {
                        const Narrator &n = linker.narrator(id);
                        tm.narratorId = id;
                        tm.label = n.displayNameAr;
                        tm.tier = n.gradeTier;
                    } else {
                        // An unlinked man is shown by the words of the text, without the Arabic
                        // comma and with single spaces.
                        QString label = m.text;
                        label.remove(QChar(0x060C));
                        tm.label = label.simplified();
                        tm.tier = QStringLiteral("unknown");
                    }
                    tc.slotList.last().append(tm);
                }
                if (!tc.slotList.isEmpty())
                    routes.append(tc);
            }
        }
        const qint64 compilerId = chains.at(k).collectionId == Collection::Bukhari
                                      ? NarratorLinker::kBukhariId
                                      : NarratorLinker::kMuslimId;
        TreeMention compiler;
        compiler.narratorId = compilerId;
        compiler.label = linker.narrator(compilerId).displayNameAr;
        compiler.tier = QStringLiteral("compiler");
        const IsnadTreeResult tree = buildIsnadTree(routes, compiler);
        // A result without nodes writes no row, so its hadiths are missing from the first number
        // returned but not from the second.
        if (tree.nodeCount > 0) {
            const QString json = QString::fromUtf8(tree.json);
            for (qsizetype c = k; c < end; ++c) {
                ins.exec(
                    {chains.at(c).hadithId, tree.nodeCount, tree.chainCount, tree.maxDepth, json});
                ++withTree;
            }
        }
        k = end;
    }
    return {withTree, int(chains.size())};
}

} // namespace

namespace {

// These words are stored in the role column of narrator_hadiths. The second goes to men on a
// route's first slot, unless they are companions.
const QString kRoleCompanion = QStringLiteral("صحابي");
const QString kRoleTeacher = QStringLiteral("شيخ المصنف");
const QString kRoleNarrator = QStringLiteral("راو");

// What the linking pass counts for the report.
struct LinkTally
{
    // Named mentions, narrative ones included. Borrowed copies are left out, so a shared tail is
    // not counted again for each route that holds it.
    qint64 mentions = 0;
    qint64 linked = 0;
    // Counted before the test for copies, so an unnamed man in a copied tail counts in each route
    // that has him.
    qint64 unnamed = 0;
    int chainHadiths = 0;
    // Hadiths whose own named mentions all have an id; unnamed men and unlinked copies do not
    // stand in the way.
    int completeHadiths = 0;
    int companions = 0;
    int riyadHadiths = 0;
    int riyadCompanions = 0;
    QStringList bukhariOne; // the chain of al-Bukhari 1, as linked
    qint64 selfLinks = 0;   // a man read as his own teacher: the link is dropped
    qint64 told = 0;        // companions named in the opening of the matn, kept
    qint64 toldDropped = 0;
    qint64 joinedCopies = 0;   // mentions a route took from the route it joins
    qint64 borrowedCopies = 0; // mentions a back-reference took from the riwaya before
    qint64 nephews = 0;        // "ابن أخي ابن شهاب" linked to the man so described
    int borrowingHadiths = 0;
    QHash<QString, int> unlinkedNames; // normalised name → mentions left unlinked
};

// The narrators of one hadith with their roles, its companion and its teacher-student links.
struct HadithLinks
{
    std::map<qint64, int> roles; // narrator → 3 companion, 2 compiler's teacher, 1 narrator
    // Taken from the first route that has a companion; 0 when none does.
    qint64 companion = 0;
    bool complete = true;
    // Stays 0 when the hadith has only unnamed or copied men; writeChainLinks then writes no roles
    // for it.
    int mentions = 0;
};

using EdgeCounts = std::map<std::pair<qint64, qint64>, int>; // (teacher, student) → chains

// Riyad al-Salihin has no chains: its companion is the one its report opens with.
void linkRiyadCompanions(const QList<ChainSource> &sources, const NarratorLinker &linker,
                         DbWriter::Statement &insRole, DbWriter::Statement &setCompanion,
                         LinkTally &tally)
{
    qint64 previous = 0;
    for (const ChainSource &s : sources) {
        if (s.collectionId != Collection::Riyad)
            continue;
        ++tally.riyadHadiths;
        const qint64 c = linker.openingCompanion(s.text, previous);
        // A report without a companion sets this back to 0, so the next call gets the companion of
        // the report directly before it, not one from further back.
        previous = c;
        if (c == 0)
            continue;
        ++tally.riyadCompanions;
        setCompanion.exec({c, s.hadithId});
        insRole.exec({c, s.hadithId, s.collectionId, kRoleCompanion});
    }
}

// The roles of one route's men, and the links from each to the teachers of the next slot.
void collectRoute(const IsnadRoute &route, const QList<qint64> &rid, const NarratorLinker &linker,
                  HadithLinks &h, std::set<std::pair<qint64, qint64>> &hadithEdges,
                  LinkTally &tally)
{
    // Overwritten by each companion met, so after the loop it is the one furthest from the
    // compiler.
    qint64 routeCompanion = 0;
    for (qsizetype i = 0; i < route.mentions.size() && i < rid.size(); ++i) {
        const IsnadMention &m = route.mentions.at(i);
        if (m.unnamed) {
            ++tally.unnamed;
            continue;
        }
        const qint64 id = rid.at(i);
        // A copy made within the hadith knows the index of its source route; one taken from the
        // riwaya before has -1.
        if (m.borrowed)
            (m.sourceRoute >= 0 ? tally.joinedCopies : tally.borrowedCopies) += 1;
        if (!m.borrowed && id != 0 && !m.forms.isEmpty()) {
            const QString form = m.forms.first();
            // The space at the end asks for a further word after "بن اخي", the man whose nephew is
            // meant. The bool adds 0 or 1.
            tally.nephews += form.contains(QStringLiteral("بن اخي ")) ||
                             form.contains(QStringLiteral("بن اخت "));
        }
        if (!m.borrowed) {
            ++tally.mentions;
            ++h.mentions;
            tally.linked += id != 0 ? 1 : 0;
            tally.told += m.narrative ? 1 : 0;
        }
        if (id == 0) {
            // An unlinked copy does not make the hadith incomplete; only a gap in a mention of its
            // own does.
            h.complete = h.complete && m.borrowed;
            if (!m.borrowed)
                tally.unlinkedNames[normalizeArabic(m.text).remove(QChar(0x060C)).simplified()] +=
                    1;
            continue;
        }
        const Narrator &n = linker.narrator(id);
        int role = 1;
        // The tier is tested before the slot, so a companion on the first slot is stored as a
        // companion and not as the compiler's teacher.
        if (n.gradeTier == QLatin1String("sahabi")) {
            role = 3;
            routeCompanion = id;
        } else if (m.slot == route.mentions.first().slot) {
            role = 2;
        }
        // One role is kept per man, the highest found: 1 in one route and 2 in another give 2. A
        // man not yet seen starts at 0 through operator[].
        h.roles[id] = std::max(h.roles[id], role);
        // Teachers of this man: the linked mentions of the next slot.
        for (qsizetype j = i + 1; j < route.mentions.size() && j < rid.size(); ++j) {
            const int next = route.mentions.at(j).slot;
            // Men on the same slot stand beside each other and are not each other's teachers.
            if (next == m.slot)
                continue;
            // Takes all men of the next slot, and the break below ends the search there. With
            // slots 0, 1, 1, 2 the first man gets two teachers, and each of those gets the man on
            // slot 2. If nobody on the next slot is linked there is no edge; the gap is not
            // bridged to the slot beyond.
            for (qsizetype t = j;
                 t < route.mentions.size() && t < rid.size() && route.mentions.at(t).slot == next;
                 ++t) {
                if (rid.at(t) == id)
                    ++tally.selfLinks;
                else if (rid.at(t) != 0)
                    hadithEdges.insert({rid.at(t), id});
            }
            break;
        }
    }
    if (h.companion == 0)
        h.companion = routeCompanion;
}

// A linked man is written as name and id, another as his text in square brackets. The loop runs
// over rid and uses its index for the mentions, so rid must not be longer than route.mentions.
QStringList describeRoute(const IsnadRoute &route, const QList<qint64> &rid,
                          const NarratorLinker &linker)
{
    QStringList out;
    for (qsizetype i = 0; i < rid.size(); ++i) {
        const qint64 id = rid.at(i);
        out.append(id == 0
                       ? QStringLiteral("[%1]").arg(route.mentions.at(i).text)
                       : QStringLiteral("%1 %2").arg(linker.narrator(id).displayNameAr).arg(id));
    }
    return out;
}

// narrator_hadiths and the primary companion of every hadith of the two Sahihs.
EdgeCounts writeChainLinks(const QList<LinkedChain> &chains, const NarratorLinker &linker,
                           DbWriter::Statement &insRole, DbWriter::Statement &setCompanion,
                           LinkTally &tally)
{
    EdgeCounts edges;
    for (const LinkedChain &chain : chains) {
        const IsnadParse &parse = chain.parse;
        HadithLinks h;
        tally.toldDropped += chain.toldDropped;
        tally.borrowingHadiths += chain.borrowedTail ? 1 : 0;
        // A link a riwaya gives twice (two routes, a shared tail) counts once.
        std::set<std::pair<qint64, qint64>> hadithEdges;
        for (qsizetype r = 0; r < parse.routes.size() && r < chain.ids.size(); ++r) {
            collectRoute(parse.routes.at(r), chain.ids.at(r), linker, h, hadithEdges, tally);
            if (chain.collectionId == Collection::Bukhari &&
                chain.hadithNumber == QLatin1String("1") && r == 0)
                tally.bukhariOne += describeRoute(parse.routes.at(r), chain.ids.at(r), linker);
        }
        // A riwaya adds at most 1 to an edge, so the map holds how many riwayat show the link.
        // This comes before the test on mentions, so the edges of a hadith made up of copies count
        // as well.
        for (const auto &e : hadithEdges)
            edges[e] += 1;
        if (h.mentions == 0)
            continue;
        ++tally.chainHadiths;
        tally.completeHadiths += h.complete ? 1 : 0;
        for (const auto &[id, role] : h.roles) {
            const QString &name = role == 3   ? kRoleCompanion
                                  : role == 2 ? kRoleTeacher
                                              : kRoleNarrator;
            insRole.exec({id, chain.hadithId, chain.collectionId, name});
        }
        if (h.companion != 0) {
            ++tally.companions;
            setCompanion.exec({h.companion, chain.hadithId});
        }
    }
    return edges;
}

void writeEdges(DbWriter &db, const EdgeCounts &edges)
{
    DbWriter::Statement insEdge = db.prepare(QStringLiteral(
        "INSERT INTO isnad_edges (teacher_id, student_id, occurrence_count) VALUES (?, ?, ?)"));
    for (const auto &[edge, count] : edges)
        insEdge.exec({edge.first, edge.second, count});
}

// Each narrator's hadiths per collection, the order of the narrator lists.
void countNarratorHadiths(DbWriter &db)
{
    // Reads narrator_hadiths, so linkRiyadCompanions and writeChainLinks must have inserted their
    // rows first. The total needs an UPDATE of its own: within one UPDATE the right-hand sides see
    // the old column values, and the sum would be made of the counts from before.
    db.exec(QStringLiteral(
                "UPDATE narrators SET"
                " hadith_count_bukhari = (SELECT COUNT(DISTINCT hadith_id) FROM narrator_hadiths h"
                "   WHERE h.narrator_id = narrators.id AND h.collection_id = %1),"
                " hadith_count_muslim = (SELECT COUNT(DISTINCT hadith_id) FROM narrator_hadiths h"
                "   WHERE h.narrator_id = narrators.id AND h.collection_id = %2),"
                " hadith_count_riyad = (SELECT COUNT(DISTINCT hadith_id) FROM narrator_hadiths h"
                "   WHERE h.narrator_id = narrators.id AND h.collection_id = %3);"
                "UPDATE narrators SET hadith_count_total ="
                " hadith_count_bukhari + hadith_count_muslim + hadith_count_riyad;")
                .arg(Collection::Bukhari)
                .arg(Collection::Muslim)
                .arg(Collection::Riyad));
}

// The thirty narrators with the most hadiths, "name count" joined by Arabic commas.
QString topNarrators(DbWriter &db)
{
    // Equal counts are ordered by narrator id, which keeps the list the same from run to run.
    sqlite::Statement rows = db.query(
        QStringLiteral("SELECT n.display_name_ar, count(*) AS hadiths FROM narrator_hadiths h"
                       " JOIN narrators n ON n.id = h.narrator_id GROUP BY h.narrator_id"
                       " ORDER BY hadiths DESC, h.narrator_id LIMIT 30"));
    QStringList out;
    while (rows.step())
        out.append(rows.text(0) + QLatin1Char(' ') + QString::number(rows.int64(1)));
    return out.join(QStringLiteral("، "));
}

void reportLinking(BuildContext &ctx, const LinkTally &t, qint64 edgeCount, int treeHadiths,
                   int sahihHadiths)
{
    DbWriter &db = ctx.db;
    Report &r = ctx.report;
    r.value(QStringLiteral("chain mentions (named)"), t.mentions);
    r.value(QStringLiteral("  linked"),
            QStringLiteral("%1 (%2 %)")
                .arg(t.linked)
                .arg(QString::number(t.mentions ? 100.0 * t.linked / t.mentions : 0.0, 'f', 1)));
    r.value(QStringLiteral("  unlinked (no reading clearly best, or no such man)"),
            t.mentions - t.linked);
    r.value(QStringLiteral("  links dropped (a man read as his own teacher)"), t.selfLinks);
    r.value(QStringLiteral("  links made to a companion the matn's opening tells of"), t.told);
    r.value(QStringLiteral("  men the matn's opening tells of, dropped (no companion heard there)"),
            t.toldDropped);
    r.value(
        QStringLiteral("  mentions a route joined after قالا/جميعا shares with the routes before"),
        t.joinedCopies);
    r.value(QStringLiteral("  riwayat that borrow the tail of the riwaya referred to (mentions)"),
            QStringLiteral("%1 (%2)").arg(t.borrowingHadiths).arg(t.borrowedCopies));
    r.value(QStringLiteral("  links made to a man cited as someone's nephew (\"ابن أخي …\")"),
            t.nephews);
    r.value(QStringLiteral("  unnamed links (\"رجل\", \"غير واحد\")"), t.unnamed);
    // Counts are stored negated, so that a plain ascending sort puts the largest first and orders
    // equal counts by name: 12 and 5 become -12 and -5. The sign is turned back when the text is
    // made.
    QList<std::pair<int, QString>> unlinked;
    for (auto it = t.unlinkedNames.cbegin(); it != t.unlinkedNames.cend(); ++it)
        unlinked.append({-it.value(), it.key()});
    std::sort(unlinked.begin(), unlinked.end());
    QStringList top;
    for (qsizetype k = 0; k < unlinked.size() && k < 25; ++k)
        top.append(QStringLiteral("%1 %2").arg(unlinked.at(k).second).arg(-unlinked.at(k).first));
    r.value(QStringLiteral("  names most often left unlinked"), top.join(QStringLiteral("، ")));
    r.value(QStringLiteral("hadiths with a chain"), t.chainHadiths);
    r.value(QStringLiteral("  every mention linked"), t.completeHadiths);
    r.value(QStringLiteral("  with a primary companion"), t.companions);
    r.value(QStringLiteral("Riyad al-Salihin companions"),
            QStringLiteral("%1 of %2").arg(t.riyadCompanions).arg(t.riyadHadiths));
    r.value(QStringLiteral("teacher-student edges"), edgeCount);
    r.value(
        QStringLiteral("hadiths of the two Sahihs with an isnad tree"),
        QStringLiteral("%1 of %2 (%3 %)")
            .arg(treeHadiths)
            .arg(sahihHadiths)
            .arg(QString::number(sahihHadiths ? 100.0 * treeHadiths / sahihHadiths : 0.0, 'f', 1)));
    // Rows that share a number hold the same JSON, so counting distinct texts counts trees and not
    // hadiths.
    r.value(QStringLiteral("  distinct trees, largest (nodes)"),
            db.scalar(QStringLiteral("SELECT count(DISTINCT tree_json) || ', ' || max(node_count)"
                                     " FROM hadith_isnad_trees"))
                .toString());
    r.value(QStringLiteral("top 30 narrators by hadith count (display names)"), topNarrators(db));
    r.value(QStringLiteral("al-Bukhari 1"), t.bukhariOne.join(QStringLiteral(" ← ")));
}

DevSetScore reportDevSet(BuildContext &ctx, const QList<LinkedChain> &chains,
                         const NarratorLinker &linker)
{
    const DevSetScore score = scoreDevSet(ctx.devSet, chains, linker);
    ctx.report.value(QStringLiteral("dev set accuracy"),
                     QStringLiteral("%1 % of %2 mentions in %3 chains (unlinked %4, wrong %5,"
                                    " no longer split so %6)")
                         .arg(QString::number(100.0 * score.accuracy(), 'f', 1))
                         .arg(score.scored)
                         .arg(score.hadiths)
                         .arg(score.unlinked)
                         .arg(score.wrong)
                         .arg(score.notFound));
    for (auto it = score.kinds.cbegin(); it != score.kinds.cend(); ++it) {
        // Same order as in scoreDevSet: lines compared first, lines right second.
        const auto [scored, right] = it.value();
        ctx.report.value(QStringLiteral("  ") + it.key(),
                         QStringLiteral("%1 of %2 (%3 %)")
                             .arg(right)
                             .arg(scored)
                             .arg(QString::number(scored ? 100.0 * right / scored : 0.0, 'f', 1)));
    }
    return score;
}

// What the tests read instead of linking the corpus again: the dev-set score, the share
// of named mentions linked, and the links of every chain, one line each.
void writeResults(const QString &path, const QList<LinkedChain> &chains, const DevSetScore &score)
{
    // QSaveFile puts the new text in place only at commit, so a run that throws midway leaves an
    // earlier results file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("cannot write " + path.toStdString());
    QTextStream out(&file);
    out << "score\t" << score.hadiths << '\t' << score.scored << '\t' << score.correct << '\t'
        << score.unlinked << '\t' << score.wrong << '\t' << score.notFound << '\n';
    for (auto it = score.kinds.cbegin(); it != score.kinds.cend(); ++it)
        out << "kind\t" << it.key() << '\t' << it.value().first << '\t' << it.value().second
            << '\n';
    for (const QString &e : score.errors)
        out << "fault\t" << e << '\n';
    qint64 named = 0;
    qint64 linked = 0;
    for (const LinkedChain &c : chains) {
        QStringList routes;
        for (qsizetype r = 0; r < c.parse.routes.size(); ++r) {
            const IsnadRoute &route = c.parse.routes.at(r);
            QStringList ids;
            for (qsizetype i = 0; i < route.mentions.size(); ++i) {
                // value() gives 0 where ids are shorter than the parse, so the line keeps one
                // entry per mention, copies and unnamed men included, though those two are not
                // counted below.
                const qint64 id = c.ids.value(r).value(i);
                ids.append(QString::number(id));
                if (route.mentions.at(i).unnamed || route.mentions.at(i).borrowed)
                    continue;
                ++named;
                linked += id != 0 ? 1 : 0;
            }
            routes.append(ids.join(QLatin1Char(',')));
        }
        // Commas part the men and semicolons the routes: a chain with the routes 12, 45 and 12,
        // unlinked is written "12,45;12,0".
        out << "chain\t" << c.hadithId << '\t' << c.collectionId << '\t' << c.hadithNumber << '\t'
            << routes.join(QLatin1Char(';')) << '\n';
    }
    out << "mentions\t" << named << '\t' << linked << '\n';
    // The stream has a buffer of its own; it must reach the file before commit, or the end of the
    // text could be left out.
    out.flush();
    if (!file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

void linkNarrators(BuildContext &ctx, const NarratorCatalog &catalog)
{
    QElapsedTimer timer;
    timer.start();
    NarratorLinker linker(catalog);
    DbWriter &db = ctx.db;

    // Kept beside the chains because the Riyad reports do not become chains and are read from
    // here.
    const QList<ChainSource> sources = readChainSources(db);
    // The one step that changes the linker; those after it take it as const and use the readings
    // fixed here.
    const QList<LinkedChain> chains = linkChains(linker, sources);

    DbWriter::Statement insRole = db.prepare(
        QStringLiteral("INSERT INTO narrator_hadiths (narrator_id, hadith_id, collection_id, role)"
                       " VALUES (?, ?, ?, ?)"));
    DbWriter::Statement setCompanion =
        db.prepare(QStringLiteral("UPDATE hadiths SET primary_companion_id = ? WHERE id = ?"));

    LinkTally tally;
    linkRiyadCompanions(sources, linker, insRole, setCompanion, tally);
    const EdgeCounts edges = writeChainLinks(chains, linker, insRole, setCompanion, tally);
    const auto [treeHadiths, sahihHadiths] = writeTrees(db, chains, linker);
    writeEdges(db, edges);
    countNarratorHadiths(db);

    reportLinking(ctx, tally, qint64(edges.size()), treeHadiths, sahihHadiths);
    // Without a dev set nothing is scored, and the results file, which begins with the score, is
    // not written either.
    if (!ctx.devSet.isEmpty()) {
        const DevSetScore score = reportDevSet(ctx, chains, linker);
        if (!ctx.results.isEmpty())
            writeResults(ctx.results, chains, score);
    }
    // Covers all the steps above, database writes and scoring included, not the linking alone.
    ctx.report.value(QStringLiteral("linking time (s)"),
                     QString::number(timer.elapsed() / 1000.0, 'f', 2));
}
