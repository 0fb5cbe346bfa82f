/*
 * Merges the chains of a report into one graph and lays it out as a layered drawing, the Prophet
 * in the top row and the compiler alone in the bottom one. buildIsnadTree gives each distinct man
 * one node and links teacher to student; it then fixes levels, orders each row to reduce
 * crossings, spreads the rows horizontally and writes JSON. The steps depend on that order: rows
 * come from levels, and placing keeps the row order. Nodes refer to one another by index into
 * TreeGraph::nodes, which is only appended to, so an index stays good throughout.
 */
#include "isnad_tree.h"

#include "core/arabic_norm.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// x and y are written on a grid of 1/kGrid, four decimals.
constexpr int kGrid = 10000;

// The app's canvas: cards 178 px wide whose centres stay 215 px apart, a margin of 115 px
// on each side, and at least 680 px in all.
constexpr double kCardSpacing = 215.0;
// Added once to the cards' total: three cards make a canvas of 3 * 215 + 160 = 805 px, while two
// make 590 and are raised to kMinCanvas.
constexpr double kCanvasExtra = 160.0;
constexpr double kMinCanvas = 680.0;
// Both margins together. An x of 0..1 spans what is left of the canvas, so 450 px on the narrowest
// one.
constexpr double kSideMargins = 230.0;

// Each round is a sweep down and a sweep up.
constexpr int kOrderSweeps = 4;
constexpr int kPlacePasses = 3;

// Narrators' keys are "n" or "u" followed by a number, so these two cannot collide with them.
const QString kProphetKey = QStringLiteral("p");
const QString kCompilerKey = QStringLiteral("c");

// A man in the drawing. teachers and students mirror TreeGraph::edges as indices and are filled by
// connect() alone; nid 0 marks a name without an id.
struct Node
{
    QString key;
    qint64 nid = 0;
    QString label;
    QString tier;
    QList<int> teachers;
    QList<int> students;
    int level = 0;
    double pos = 0; // rank within the level while ordering, 0..1
    double x = 0.5;
};

struct Edge
{
    int from = 0; // teacher
    int to = 0;   // student
    QString relation;
};

class TreeGraph
{
public:
    QList<Node> nodes;
    QList<Edge> edges;

    // Returns the index of the node with this key, making it if needed. A later mention only fills
    // gaps: the first label that isn't empty stays, and a tier gives way only while empty or
    // "unknown".
    int add(const QString &key, qint64 nid, const QString &label, const QString &tier)
    {
        if (const auto it = m_byKey.constFind(key); it != m_byKey.cend()) {
            Node &n = nodes[*it];
            if (n.label.isEmpty())
                n.label = label;
            if (n.tier.isEmpty() || n.tier == u"unknown")
                n.tier = tier;
            return *it;
        }
        m_byKey.insert(key, int(nodes.size()));
        nodes.append({key, nid, label, tier, {}, {}, 0, 0, 0.5});
        return int(nodes.size()) - 1;
    }

    // Keeps the graph a DAG: an edge that would close a cycle is not added, nor one that
    // repeats an earlier edge, whose label stays.
    void connect(int from, int to, const QString &relation, int compiler)
    {
        // The compiler never becomes a teacher, even where a chain names him further up.
        // assignLevels relies on this when it moves him to the bottom.
        if (from == to || from == compiler)
            return;
        // Both ends packed into one number, direction included: 1 to 2 and 2 to 1 give different
        // values.
        const qint64 pair = (qint64(from) << 32) | qint64(to);
        // If the student already leads down to the teacher, the new edge would close a loop: with
        // A to B to C present, C to A is dropped. Earlier chains therefore win over later ones
        // that contradict them.
        if (m_pairs.contains(pair) || reaches(to, from))
            return;
        m_pairs.insert(pair);
        edges.append({from, to, relation});
        nodes[from].students.append(to);
        nodes[to].teachers.append(from);
    }

private:
    // Depth-first walk along the student links; seen keeps a man reached by several paths from
    // being expanded twice.
    bool reaches(int from, int to) const
    {
        QList<int> stack{from};
        QSet<int> seen{from};
        while (!stack.isEmpty()) {
            const int n = stack.takeLast();
            if (n == to)
                return true;
            for (int s : nodes[n].students) {
                if (!seen.contains(s)) {
                    seen.insert(s);
                    stack.append(s);
                }
            }
        }
        return false;
    }

    QHash<QString, int> m_byKey;
    QSet<qint64> m_pairs;
};

// "unknown" is the value TreeGraph::add lets a later mention replace.
QString tierOf(const TreeMention &m)
{
    return m.tier.isEmpty() ? QStringLiteral("unknown") : m.tier;
}

// Every distinct route through the slots, one parallel teacher at a time.
void collectRoutes(const QList<QList<int>> &rows, qsizetype slot, const QString &prefix,
                   const QList<Node> &nodes, QSet<QString> &routes)
{
    // A finished prefix is one man per slot, such as "/n5/n9". Slots of two and three men give six
    // routes, and the set drops those an earlier chain already gave.
    if (slot == rows.size()) {
        routes.insert(prefix);
        return;
    }
    for (int n : rows[slot])
        collectRoutes(rows, slot + 1, prefix + u'/' + nodes[n].key, nodes, routes);
}

// Needs an acyclic graph, since a node is levelled only after all its teachers. Each edge then
// runs down at least one level, which countCrossings needs for its division.
void assignLevels(QList<Node> &nodes, int prophet, int compiler)
{
    // Longest path from the top, in topological order.
    QList<int> pending(nodes.size());
    QList<int> ready;
    for (int i = 0; i < nodes.size(); ++i) {
        pending[i] = int(nodes[i].teachers.size());
        if (pending[i] == 0)
            ready.append(i);
    }
    while (!ready.isEmpty()) {
        const int n = ready.takeFirst();
        Node &node = nodes[n];
        if (node.teachers.isEmpty()) {
            // A chain that stops short of the Prophet starts in row 1, leaving row 0 to him.
            node.level = n == prophet ? 0 : 1;
        } else {
            // Teachers at levels 1 and 3 put their student at 4, below both.
            int top = 0;
            for (int t : node.teachers)
                top = std::max(top, nodes[t].level);
            node.level = top + 1;
        }
        for (int s : node.students) {
            if (--pending[s] == 0)
                ready.append(s);
        }
    }
    // The compiler goes one row below everyone else, so he shares his row with no one, even if a
    // man without students sits deeper than the compiler's own teachers. Having no students
    // himself, he can move down without turning an edge upward.
    int deepest = 0;
    for (int i = 0; i < nodes.size(); ++i) {
        if (i != compiler)
            deepest = std::max(deepest, nodes[i].level);
    }
    nodes[compiler].level = deepest + 1;
}

// Crossings of the edges drawn as straight segments between the ranks of their ends.
int countCrossings(const QList<Node> &nodes, const QList<Edge> &edges)
{
    // Where an edge passes a level between its ends: from rank 0.2 at level 1 to rank 0.6 at level
    // 3, it passes level 2 at 0.4.
    const auto at = [&](const Edge &e, int level) {
        const Node &a = nodes[e.from];
        const Node &b = nodes[e.to];
        const double t = double(level - a.level) / double(b.level - a.level);
        return a.pos + (b.pos - a.pos) * t;
    };
    int crossings = 0;
    for (qsizetype i = 0; i < edges.size(); ++i) {
        const Edge &e = edges[i];
        for (qsizetype j = i + 1; j < edges.size(); ++j) {
            const Edge &f = edges[j];
            // Edges with a common end meet at that node, which is no crossing.
            if (e.from == f.from || e.from == f.to || e.to == f.from || e.to == f.to)
                continue;
            // Only the levels both edges span can hold a crossing.
            const int lo = std::max(nodes[e.from].level, nodes[f.from].level);
            const int hi = std::min(nodes[e.to].level, nodes[f.to].level);
            if (lo >= hi)
                continue;
            // A negative product means the two edges swap sides between lo and hi; merely touching
            // gives 0 and isn't counted.
            if ((at(e, lo) - at(f, lo)) * (at(e, hi) - at(f, hi)) < 0)
                ++crossings;
        }
    }
    return crossings;
}

// Ranks are spread evenly inside 0..1, so rows of different length compare: three nodes get 0.25,
// 0.5 and 0.75, a single one 0.5.
void setRanks(QList<Node> &nodes, const QList<int> &row)
{
    for (qsizetype i = 0; i < row.size(); ++i)
        nodes[row[i]].pos = double(i + 1) / double(row.size() + 1);
}

// One barycenter sweep: down orders each level by the ranks of the teachers, up by
// those of the students. A node with no neighbour that way keeps its rank.
void sweep(QList<Node> &nodes, QList<QList<int>> &rows, bool down)
{
    const int depth = int(rows.size()) - 1;
    for (int k = 0; k <= depth; ++k) {
        QList<int> &row = rows[down ? k : depth - k];
        QList<std::pair<double, int>> keyed;
        keyed.reserve(row.size());
        for (int n : row) {
            const QList<int> &next = down ? nodes[n].teachers : nodes[n].students;
            double bary = nodes[n].pos;
            if (!next.isEmpty()) {
                bary = 0;
                for (int m : next)
                    bary += nodes[m].pos;
                bary /= double(next.size());
            }
            keyed.append({bary, n});
        }
        // Stable, so nodes with equal means keep their present order.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (qsizetype i = 0; i < row.size(); ++i)
            row[i] = keyed[i].second;
        // The next row averages these ranks, so they must be renewed before it is handled.
        setRanks(nodes, row);
    }
}

void orderRows(QList<Node> &nodes, const QList<Edge> &edges, QList<QList<int>> &rows)
{
    for (const QList<int> &row : rows)
        setRanks(nodes, row);
    QList<QList<int>> best = rows;
    int fewest = countCrossings(nodes, edges);
    // A sweep can also add crossings. Each one goes on from the last order, better or worse, while
    // best holds the order with the fewest so far.
    for (int i = 0; i < kOrderSweeps && fewest > 0; ++i) {
        for (bool down : {true, false}) {
            sweep(nodes, rows, down);
            const int crossings = countCrossings(nodes, edges);
            if (crossings < fewest) {
                fewest = crossings;
                best = rows;
            }
        }
    }
    rows = best;
    for (const QList<int> &row : rows)
        setRanks(nodes, row);
}

// Places a row in its order as near the wanted positions as the gap allows (least
// squares), inside [0, 1]: with z_i = x_i - i*gap the gap becomes z nondecreasing, fitted
// by pooling adjacent violators and then clamped to the bounds.
void placeRow(QList<Node> &nodes, const QList<int> &row, const QList<double> &wanted, double gap)
{
    // A run of neighbours that share one z, and so end up exactly gap apart.
    struct Block
    {
        double sum;
        int count;
        double mean() const { return sum / count; }
    };
    QList<Block> blocks;
    // With gap 0.3 and both men wanting 0.5, z is 0.5 and 0.2; pooled they get 0.35, which puts
    // them at x 0.35 and 0.65. Pooling lowers the mean, so the block before may have to join too,
    // hence the loop.
    for (qsizetype i = 0; i < row.size(); ++i) {
        blocks.append({wanted[i] - double(i) * gap, 1});
        while (blocks.size() > 1 && blocks[blocks.size() - 2].mean() > blocks.last().mean()) {
            const Block last = blocks.takeLast();
            blocks.last().sum += last.sum;
            blocks.last().count += last.count;
        }
    }
    // The largest z that still leaves the last node at 1. Clamping all blocks to the same bounds
    // keeps their order.
    const double high = std::max(0.0, 1.0 - double(row.size() - 1) * gap);
    qsizetype i = 0;
    for (const Block &b : blocks) {
        const double z = std::clamp(b.mean(), 0.0, high);
        for (int k = 0; k < b.count; ++k, ++i)
            nodes[row[i]].x = z + double(i) * gap;
    }
}

enum class Pull { Teachers, Students, Both };

// Moves each row toward the mean x of its neighbours on the side pull names. Rows are placed in
// turn, so each sees the new positions of those before it. Under Both every neighbour weighs the
// same: one teacher against three students counts a quarter.
void placePass(QList<Node> &nodes, const QList<QList<int>> &rows, bool down, Pull pull,
               double gap)
{
    const int depth = int(rows.size()) - 1;
    for (int k = 0; k <= depth; ++k) {
        const QList<int> &row = rows[down ? k : depth - k];
        QList<double> wanted;
        wanted.reserve(row.size());
        for (int n : row) {
            double sum = 0;
            int count = 0;
            if (pull != Pull::Students) {
                for (int t : nodes[n].teachers)
                    sum += nodes[t].x, ++count;
            }
            if (pull != Pull::Teachers) {
                for (int s : nodes[n].students)
                    sum += nodes[s].x, ++count;
            }
            // A node with no neighbour on that side asks to stay where it is.
            wanted.append(count > 0 ? sum / count : nodes[n].x);
        }
        placeRow(nodes, row, wanted, gap);
    }
}

// Grid positions of a row, each at least gap apart and inside [0, kGrid].
QList<int> snapRow(const QList<Node> &nodes, const QList<int> &row, int gap)
{
    QList<int> r(row.size());
    for (qsizetype i = 0; i < row.size(); ++i) {
        r[i] = int(std::lround(nodes[row[i]].x * kGrid));
        r[i] = std::max(r[i], i == 0 ? 0 : r[i - 1] + gap);
    }
    for (qsizetype i = row.size() - 1; i >= 0; --i)
        r[i] = std::min(r[i], i == row.size() - 1 ? kGrid : r[i + 1] - gap);
    return r;
}

} // namespace

// A word missing from the table gives an empty string, and the edge then carries no wording.
QString isnadViaText(const QString &via)
{
    static const QHash<QString, QString> words = {
        {QStringLiteral("haddathana"), QStringLiteral("حدثنا")},
        {QStringLiteral("haddathani"), QStringLiteral("حدثني")},
        {QStringLiteral("akhbarana"), QStringLiteral("أخبرنا")},
        {QStringLiteral("akhbarani"), QStringLiteral("أخبرني")},
        {QStringLiteral("anbaana"), QStringLiteral("أنبأنا")},
        {QStringLiteral("anbaani"), QStringLiteral("أنبأني")},
        {QStringLiteral("samitu"), QStringLiteral("سمعت")},
        {QStringLiteral("samia"), QStringLiteral("سمع")},
        {QStringLiteral("an"), QStringLiteral("عن")},
        {QStringLiteral("anna"), QStringLiteral("أن")},
        {QStringLiteral("qala"), QStringLiteral("قال")},
    };
    return words.value(via);
}

// Each chain's slots run from the compiler's own teachers upward, and the men in one slot are
// parallel teachers. Without a single mention in the chains, a default result is returned.
IsnadTreeResult buildIsnadTree(const QList<TreeChain> &chains, const TreeMention &compiler)
{
    TreeGraph graph;
    const int prophet = graph.add(kProphetKey, 0, QStringLiteral("النبي ﷺ"),
                                  QStringLiteral("prophet"));
    const int compilerNode = graph.add(kCompilerKey, compiler.narratorId, compiler.label,
                                       QStringLiteral("compiler"));

    struct Placed
    {
        int node;
        // Points into chains, which outlives it; kept for the wording and tier of this mention, as
        // the node may carry another's.
        const TreeMention *mention;
    };
    QHash<QString, int> unnamedIds; // student keys + bare name → number of its "u" key
    QSet<QString> routes;
    for (const TreeChain &chain : chains) {
        // A node per mention, slot by slot from the compiler up. An unidentified name is
        // told apart by the men who heard it.
        QList<QList<Placed>> placedSlots;
        QList<QList<int>> nodeSlots;
        QString studentKeys = kCompilerKey;
        for (const QList<TreeMention> &slot : chain.slotList) {
            QList<Placed> placed;
            QList<int> row;
            for (const TreeMention &m : slot) {
                QString key;
                if (m.narratorId != 0 && m.narratorId == compiler.narratorId) {
                    key = kCompilerKey;
                } else if (m.narratorId != 0) {
                    key = u'n' + QString::number(m.narratorId);
                } else {
                    // The same name under the same students is one node across chains, but heard
                    // by n5 in one and by n9 in another it becomes two.
                    const QString name = studentKeys + u'|' + stripTashkil(m.label).simplified();
                    auto it = unnamedIds.constFind(name);
                    if (it == unnamedIds.cend())
                        it = unnamedIds.insert(name, int(unnamedIds.size()) + 1);
                    key = u'u' + QString::number(*it);
                }
                const int n = graph.add(key, m.narratorId, m.label, tierOf(m));
                // A man repeated within a slot counts once, with the wording of his first mention.
                if (row.contains(n))
                    continue;
                row.append(n);
                placed.append({n, &m});
            }
            // An empty slot is passed over, so the men above it link straight to the students
            // below it.
            if (row.isEmpty())
                continue;
            QStringList keys;
            for (int n : row)
                keys.append(graph.nodes[n].key);
            // Sorted, so that the order in which parallel teachers are listed doesn't split an
            // unnamed man above them.
            keys.sort();
            studentKeys = keys.join(u',');
            placedSlots.append(placed);
            nodeSlots.append(row);
        }
        if (placedSlots.isEmpty())
            continue;
        collectRoutes(nodeSlots, 0, QString(), graph.nodes, routes);

        // Edges from each teacher to the students who received from him, in his words.
        for (qsizetype i = 0; i < placedSlots.size(); ++i) {
            // Every man of a slot is linked to every man of the slot below, so two over two make
            // four edges.
            const QList<int> students = i == 0 ? QList<int>{compilerNode} : nodeSlots[i - 1];
            for (const Placed &t : placedSlots[i]) {
                const QString relation = isnadViaText(t.mention->via);
                for (int s : students)
                    graph.connect(t.node, s, relation, compilerNode);
            }
        }
        // The top men hang from the Prophet if the chain reaches him or the man himself is a
        // "sahabi"; otherwise they stay without a teacher.
        for (const Placed &t : placedSlots.last()) {
            if (chain.reachesProphet || t.mention->tier == u"sahabi")
                graph.connect(prophet, t.node, QString(), compilerNode);
        }
    }
    if (routes.isEmpty())
        return {};

    QList<Node> &nodes = graph.nodes;
    assignLevels(nodes, prophet, compilerNode);
    // At least 1, as the compiler always lies below the Prophet's row; the y values divide by it.
    const int depth = nodes[compilerNode].level;
    QList<QList<int>> rows(depth + 1);
    for (int i = 0; i < nodes.size(); ++i)
        rows[nodes[i].level].append(i);
    orderRows(nodes, graph.edges, rows);

    // The gap between two centres on the app's canvas, on the grid and no wider than the
    // widest row allows.
    qsizetype widest = 1;
    for (const QList<int> &row : rows)
        widest = std::max(widest, row.size());
    const double canvas = std::max(kMinCanvas, kCardSpacing * double(widest) + kCanvasExtra);
    // For three cards 215 / (805 - 230) gives 3740 grid steps. The small subtraction keeps
    // floating-point noise from lifting an exact quotient by a step.
    int gridGap = int(std::ceil(kCardSpacing / (canvas - kSideMargins) * kGrid - 1e-6));
    // Rounding up can overshoot in very wide rows: at 160 nodes the gap would be 63, but only 62
    // fits 159 times into the grid.
    if (widest > 1)
        gridGap = std::min(gridGap, kGrid / int(widest - 1));
    const double gap = double(gridGap) / kGrid;

    // Starting positions, evenly spread around the middle; they matter for nodes that a pass finds
    // no neighbour for.
    for (const QList<int> &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            nodes[row[i]].x = 0.5 + (double(i) - double(row.size() - 1) / 2) * gap;
    }
    // The one-sided passes carry positions through the whole graph, first from the top, then from
    // the bottom; the later ones balance both sides.
    placePass(nodes, rows, true, Pull::Teachers, gap);
    placePass(nodes, rows, false, Pull::Students, gap);
    for (int i = 0; i < kPlacePasses; ++i) {
        placePass(nodes, rows, true, Pull::Both, gap);
        placePass(nodes, rows, false, Pull::Both, gap);
    }
    // The drawing as a whole centred on the canvas.
    double left = 1, right = 0;
    for (const Node &n : nodes) {
        left = std::min(left, n.x);
        right = std::max(right, n.x);
    }
    // A drawing from 0.1 to 0.7 moves by 0.1 to 0.2..0.8. Being at most 1 wide, it stays within
    // 0..1.
    const double shift = 0.5 - (left + right) / 2;
    for (Node &n : nodes)
        n.x += shift;

    QJsonArray nodeArray;
    for (int level = 0; level <= depth; ++level) {
        const QList<int> &row = rows[level];
        const QList<int> grid = snapRow(nodes, row, gridGap);
        for (qsizetype i = 0; i < row.size(); ++i) {
            const Node &n = nodes[row[i]];
            // x is taken from the snapped grid, not from the node; y is the level's share of the
            // depth, so level 1 of 3 gives 0.3333.
            QJsonObject o{
                {QStringLiteral("id"), n.key},
                {QStringLiteral("lbl"), n.label},
                {QStringLiteral("t"), n.tier},
                {QStringLiteral("l"), n.level},
                {QStringLiteral("x"), double(grid[i]) / kGrid},
                {QStringLiteral("y"), double(std::lround(double(level) * kGrid / depth)) / kGrid},
            };
            if (n.nid != 0)
                o.insert(QStringLiteral("nid"), n.nid);
            nodeArray.append(o);
        }
    }
    QJsonArray edgeArray;
    for (const Edge &e : graph.edges) {
        edgeArray.append(QJsonObject{{QStringLiteral("f"), nodes[e.from].key},
                                     {QStringLiteral("t"), nodes[e.to].key},
                                     {QStringLiteral("r"), e.relation}});
    }

    IsnadTreeResult result;
    result.json = QJsonDocument(QJsonObject{{QStringLiteral("nodes"), nodeArray},
                                            {QStringLiteral("edges"), edgeArray}})
                      .toJson(QJsonDocument::Compact);
    // Includes the Prophet and the compiler, the former even when no chain reaches him.
    result.nodeCount = int(nodes.size());
    result.chainCount = int(routes.size());
    result.maxDepth = depth;
    return result;
}
