#include "isnad/isnad_tree.h"

#include "isnad/isnad_words.h"

#include "core/arabic_norm.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// x and y are written on a grid of 1/kGrid, four decimals.
constexpr int kGrid = 10000;

// The app's canvas: cards 178 px wide whose centres stay 215 px apart, a margin of 115 px
// on each side, and at least 680 px in all.
constexpr double kCardSpacing = 215.0;
constexpr double kCanvasExtra = 160.0;
constexpr double kMinCanvas = 680.0;
constexpr double kSideMargins = 230.0;

constexpr int kOrderSweeps = 4;
constexpr int kPlacePasses = 3;
// Room kept beside a line that passes a row outside its nodes, as a share of the gap.
constexpr double kBendShare = 0.5;

const QString kProphetKey = QStringLiteral("p");
const QString kCompilerKey = QStringLiteral("c");

struct Node
{
    QString key;
    qint64 nid = 0;
    QString label;
    QString tier;
    QList<int> teachers;
    QList<int> students;
    int level = 0;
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
        nodes.append({key, nid, label, tier, {}, {}, 0});
        return int(nodes.size()) - 1;
    }

    // Keeps the graph a DAG: an edge that would close a cycle is not added, nor one that
    // repeats an earlier edge, whose label stays.
    void connect(int from, int to, const QString &relation, int compiler)
    {
        if (from == to || from == compiler)
            return;
        const qint64 pair = (qint64(from) << 32) | qint64(to);
        if (m_pairs.contains(pair) || reaches(to, from))
            return;
        m_pairs.insert(pair);
        edges.append({from, to, relation});
        nodes[from].students.append(to);
        nodes[to].teachers.append(from);
    }

private:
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

QString tierOf(const TreeMention &m)
{
    return m.tier.isEmpty() ? QStringLiteral("unknown") : m.tier;
}

// Every distinct route through the slots, one parallel teacher at a time.
void collectRoutes(const QList<QList<int>> &rows, qsizetype slot, const QString &prefix,
                   const QList<Node> &nodes, QSet<QString> &routes)
{
    if (slot == rows.size()) {
        routes.insert(prefix);
        return;
    }
    for (int n : rows[slot])
        collectRoutes(rows, slot + 1, prefix + u'/' + nodes[n].key, nodes, routes);
}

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
            node.level = n == prophet ? 0 : 1;
        } else {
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
    int deepest = 0;
    for (int i = 0; i < nodes.size(); ++i) {
        if (i != compiler)
            deepest = std::max(deepest, nodes[i].level);
    }
    nodes[compiler].level = deepest + 1;
}

// The rows of the drawing: the nodes, and wherever an edge passes a level without a stop
// a bend of it, so that both the order and the spacing make room for the line. Vertices
// 0..n-1 are the nodes; bends are never written out.
class Layout
{
public:
    Layout(const QList<Node> &nodes, const QList<Edge> &edges, int depth)
        : m_rows(depth + 1)
    {
        for (const Node &n : nodes)
            addVertex(false, n.level);
        for (const Edge &e : edges) {
            int upper = e.from;
            const int top = nodes[e.from].level;
            const int span = nodes[e.to].level - top;
            for (int level = top + 1; level < top + span; ++level) {
                const int bend = addVertex(true, level);
                m_v[bend].from = e.from;
                m_v[bend].to = e.to;
                m_v[bend].along = double(level - top) / span;
                link(upper, bend);
                upper = bend;
            }
            link(upper, e.to);
            m_v[e.from].students.append(e.to);
            m_v[e.to].teachers.append(e.from);
        }
    }

    // Barycenter sweeps, down then up, keeping the order with the fewest crossings.
    void order()
    {
        setRanks();
        QList<QList<int>> best = m_rows;
        int fewest = crossings();
        for (int i = 0; i < kOrderSweeps && fewest > 0; ++i) {
            for (bool down : {true, false}) {
                sweep(down);
                const int count = crossings();
                if (count < fewest) {
                    fewest = count;
                    best = m_rows;
                }
            }
        }
        m_rows = best;
        setRanks();
    }

    // Each node near the mean of its teachers and students, each bend on the line of its
    // edge; the nodes of a row a gap apart and a bend half a gap from the nodes beside
    // it; then the nodes as a whole centred.
    void place(double gap)
    {
        QList<QList<double>> seps;
        for (const QList<int> &row : m_rows)
            seps.append(separations(row, gap));
        for (qsizetype k = 0; k < m_rows.size(); ++k) {
            const QList<int> &row = m_rows[k];
            double x = 0.5 - std::accumulate(seps[k].cbegin(), seps[k].cend(), 0.0) / 2;
            for (qsizetype i = 0; i < row.size(); ++i)
                m_v[row[i]].x = x += seps[k][i];
        }
        pass(seps, true, Pull::Up);
        pass(seps, false, Pull::Down);
        for (int i = 0; i < kPlacePasses; ++i) {
            pass(seps, true, Pull::Both);
            pass(seps, false, Pull::Both);
        }
        double left = 1, right = 0;
        for (const Vertex &v : std::as_const(m_v)) {
            if (!v.bend) {
                left = std::min(left, v.x);
                right = std::max(right, v.x);
            }
        }
        const double shift = 0.5 - (left + right) / 2;
        for (Vertex &v : m_v)
            v.x += shift;
    }

    double x(int node) const { return m_v[node].x; }

    // The nodes of a level, left to right.
    QList<int> nodeRow(int level) const
    {
        QList<int> out;
        for (int v : m_rows[level]) {
            if (!m_v[v].bend)
                out.append(v);
        }
        return out;
    }

private:
    enum class Pull { Up, Down, Both };

    struct Vertex
    {
        bool bend = false;
        QList<int> up, down;           // neighbours in the rows above and below
        QList<int> teachers, students; // of a node: the nodes at the other ends
        int from = -1, to = -1;        // of a bend: the ends of its edge,
        double along = 0;              // and how far down it lies between them
        double pos = 0;                // rank in the row while ordering, 0..1
        double x = 0.5;
    };

    int addVertex(bool bend, int level)
    {
        Vertex v;
        v.bend = bend;
        m_v.append(v);
        m_rows[level].append(int(m_v.size()) - 1);
        return int(m_v.size()) - 1;
    }

    void link(int upper, int lower)
    {
        m_v[upper].down.append(lower);
        m_v[lower].up.append(upper);
    }

    void setRanks()
    {
        for (const QList<int> &row : std::as_const(m_rows)) {
            for (qsizetype i = 0; i < row.size(); ++i)
                m_v[row[i]].pos = double(i + 1) / double(row.size() + 1);
        }
    }

    // Crossings between the segments joining each pair of adjacent rows.
    int crossings() const
    {
        int count = 0;
        std::vector<std::pair<double, double>> segments;
        for (const QList<int> &row : m_rows) {
            segments.clear();
            for (int a : row) {
                for (int b : m_v[a].down)
                    segments.emplace_back(m_v[a].pos, m_v[b].pos);
            }
            for (auto i = segments.cbegin(); i != segments.cend(); ++i) {
                for (auto j = i + 1; j != segments.cend(); ++j) {
                    if ((i->first - j->first) * (i->second - j->second) < 0)
                        ++count;
                }
            }
        }
        return count;
    }

    // One sweep: down orders each row by the ranks of the vertices above, up by those
    // below. A vertex with no neighbour that way keeps its rank; ties keep their order.
    void sweep(bool down)
    {
        const qsizetype last = m_rows.size() - 1;
        for (qsizetype k = 1; k <= last; ++k) {
            QList<int> &row = m_rows[down ? k : last - k];
            QList<std::pair<double, int>> keyed;
            keyed.reserve(row.size());
            for (int v : row) {
                const QList<int> &next = down ? m_v[v].up : m_v[v].down;
                double bary = m_v[v].pos;
                if (!next.isEmpty()) {
                    bary = 0;
                    for (int n : next)
                        bary += m_v[n].pos;
                    bary /= double(next.size());
                }
                keyed.append({bary, v});
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            for (qsizetype i = 0; i < row.size(); ++i) {
                row[i] = keyed[i].second;
                m_v[row[i]].pos = double(i + 1) / double(row.size() + 1);
            }
        }
    }

    // Least distances from each vertex of a row to the one on its left (0 for the first):
    // two nodes a gap, a bend between two nodes half a gap from each, any other bend a
    // narrower share, as much as the row leaves.
    QList<double> separations(const QList<int> &row, double gap) const
    {
        const auto between = [&](qsizetype i) {
            const auto isNode = [&](int v) { return !m_v[v].bend; };
            return std::any_of(row.cbegin(), row.cbegin() + i, isNode) &&
                   std::any_of(row.cbegin() + i + 1, row.cend(), isNode);
        };
        QList<double> seps(row.size(), 0.0);
        QList<qsizetype> narrow;
        double fixed = 0;
        for (qsizetype i = 1; i < row.size(); ++i) {
            const bool leftBend = m_v[row[i - 1]].bend;
            const bool rightBend = m_v[row[i]].bend;
            if (!leftBend && !rightBend)
                seps[i] = gap;
            else if (leftBend != rightBend && between(leftBend ? i - 1 : i))
                seps[i] = gap / 2;
            else
                narrow.append(i);
            fixed += seps[i];
        }
        if (!narrow.isEmpty()) {
            const double share =
                std::clamp((1.0 - fixed) / double(narrow.size()), 0.0, kBendShare * gap);
            for (qsizetype i : narrow)
                seps[i] = share;
        }
        return seps;
    }

    // Places a row in its order as near the wanted positions as the separations allow
    // (least squares), inside [0, 1]: less the running sum of the separations, the
    // positions must only not decrease, which pooling adjacent violators fits; the fit
    // is then clamped to the bounds.
    void placeRow(const QList<int> &row, const QList<double> &wanted, const QList<double> &seps)
    {
        struct Block
        {
            double sum;
            int count;
            double mean() const { return sum / count; }
        };
        QList<double> offset(row.size(), 0.0);
        QList<Block> blocks;
        for (qsizetype i = 0; i < row.size(); ++i) {
            offset[i] = (i > 0 ? offset[i - 1] : 0.0) + seps[i];
            blocks.append({wanted[i] - offset[i], 1});
            while (blocks.size() > 1 && blocks[blocks.size() - 2].mean() > blocks.last().mean()) {
                const Block merged = blocks.takeLast();
                blocks.last().sum += merged.sum;
                blocks.last().count += merged.count;
            }
        }
        const double high = row.isEmpty() ? 0.0 : std::max(0.0, 1.0 - offset.last());
        qsizetype i = 0;
        for (const Block &b : blocks) {
            const double z = std::clamp(b.mean(), 0.0, high);
            for (int k = 0; k < b.count; ++k, ++i)
                m_v[row[i]].x = z + offset[i];
        }
    }

    void pass(const QList<QList<double>> &seps, bool down, Pull pull)
    {
        const qsizetype last = m_rows.size() - 1;
        for (qsizetype k = 0; k <= last; ++k) {
            const qsizetype level = down ? k : last - k;
            const QList<int> &row = m_rows[level];
            QList<double> wanted;
            wanted.reserve(row.size());
            for (int v : row) {
                const Vertex &vertex = m_v[v];
                if (vertex.bend) {
                    // On the straight line between the ends of its edge.
                    const double a = m_v[vertex.from].x;
                    wanted.append(a + (m_v[vertex.to].x - a) * vertex.along);
                    continue;
                }
                double sum = 0;
                int count = 0;
                if (pull != Pull::Down) {
                    for (int n : vertex.teachers)
                        sum += m_v[n].x, ++count;
                }
                if (pull != Pull::Up) {
                    for (int n : vertex.students)
                        sum += m_v[n].x, ++count;
                }
                wanted.append(count > 0 ? sum / count : vertex.x);
            }
            placeRow(row, wanted, seps[level]);
        }
    }

    QList<Vertex> m_v;
    QList<QList<int>> m_rows;
};

// Grid positions of a row, each at least gap apart and inside [0, kGrid].
QList<int> snapRow(const Layout &layout, const QList<int> &row, int gap)
{
    QList<int> r(row.size());
    for (qsizetype i = 0; i < row.size(); ++i) {
        r[i] = int(std::lround(layout.x(row[i]) * kGrid));
        r[i] = std::max(r[i], i == 0 ? 0 : r[i - 1] + gap);
    }
    for (qsizetype i = row.size() - 1; i >= 0; --i)
        r[i] = std::min(r[i], i == row.size() - 1 ? kGrid : r[i + 1] - gap);
    return r;
}

} // namespace

QString isnadViaText(const QString &via)
{
    return isnad_words::transmissionWordsAr().value(via);
}

IsnadTreeResult buildIsnadTree(const QList<TreeChain> &chains, const TreeMention &compiler)
{
    TreeGraph graph;
    const int prophet =
        graph.add(kProphetKey, 0, QStringLiteral("النبي ﷺ"), QStringLiteral("prophet"));
    const int compilerNode =
        graph.add(kCompilerKey, compiler.narratorId, compiler.label, QStringLiteral("compiler"));

    struct Placed
    {
        int node;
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
                    const QString name = studentKeys + u'|' + stripTashkil(m.label).simplified();
                    auto it = unnamedIds.constFind(name);
                    if (it == unnamedIds.cend())
                        it = unnamedIds.insert(name, int(unnamedIds.size()) + 1);
                    key = u'u' + QString::number(*it);
                }
                const int n = graph.add(key, m.narratorId, m.label, tierOf(m));
                if (row.contains(n))
                    continue;
                row.append(n);
                placed.append({n, &m});
            }
            if (row.isEmpty())
                continue;
            QStringList keys;
            for (int n : row)
                keys.append(graph.nodes[n].key);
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
            const QList<int> students = i == 0 ? QList<int>{compilerNode} : nodeSlots[i - 1];
            for (const Placed &t : placedSlots[i]) {
                const QString relation = isnadViaText(t.mention->via);
                for (int s : students)
                    graph.connect(t.node, s, relation, compilerNode);
            }
        }
        for (const Placed &t : placedSlots.last()) {
            if (chain.reachesProphet || t.mention->tier == u"sahabi")
                graph.connect(prophet, t.node, QString(), compilerNode);
        }
    }
    if (routes.isEmpty())
        return {};

    QList<Node> &nodes = graph.nodes;
    assignLevels(nodes, prophet, compilerNode);
    const int depth = nodes[compilerNode].level;
    Layout layout(nodes, graph.edges, depth);
    layout.order();

    // The least distance between two centres on the app's canvas, on the grid and no
    // wider than the widest row allows.
    qsizetype widest = 1;
    for (int level = 0; level <= depth; ++level)
        widest = std::max(widest, layout.nodeRow(level).size());
    const double canvas = std::max(kMinCanvas, kCardSpacing * double(widest) + kCanvasExtra);
    int gridGap = int(std::ceil(kCardSpacing / (canvas - kSideMargins) * kGrid - 1e-6));
    if (widest > 1)
        gridGap = std::min(gridGap, kGrid / int(widest - 1));
    layout.place(double(gridGap) / kGrid);

    QJsonArray nodeArray;
    for (int level = 0; level <= depth; ++level) {
        const QList<int> row = layout.nodeRow(level);
        const QList<int> grid = snapRow(layout, row, gridGap);
        for (qsizetype i = 0; i < row.size(); ++i) {
            const Node &n = nodes[row[i]];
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
    result.nodeCount = int(nodes.size());
    result.chainCount = int(routes.size());
    result.maxDepth = depth;
    return result;
}
