// The isnad tree of a hadith: how its chains merge into one graph from the Prophet down to
// the compiler, and whether the layout the app draws keeps its cards apart and in view.
// Every tree built here is also checked against the format the app reads.

#include "isnad/isnad_tree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// The tests never pass this label in; the builder supplies it, so the text here must equal the
// builder's own, honorific included.
const QString kProphet = QStringLiteral("النبي ﷺ");
const QString kCompilerName = QStringLiteral("البخاري");
// The fields run id, label, tier, via. The id 7000 lies apart from the ids given to the other men
// here, because equal ids merge into one node; one merging row reuses it on purpose.
const TreeMention kCompiler{7000, kCompilerName, QStringLiteral("compiler"), {}};

// via is the word with which the student one step below reports from this man, so it ends up on
// the edge that leads from him down to that student.
TreeMention man(qint64 id, const QString &label, const QString &via = "haddathana",
                const QString &tier = "thiqah")
{
    // The struct takes the tier before via, the reverse of the parameter order. Both are strings,
    // so a swap would still compile and would show only as wrong tiers and relations.
    return {id, label, tier, via};
}

// The outer list runs upward, from the compiler's direct teacher to the top of the chain. Each
// inner list is one step, and two men in it are parallel teachers of the man below.
TreeChain chain(const QList<QList<TreeMention>> &mentions, bool reachesProphet = true)
{
    return {mentions, reachesProphet};
}

// readTree() fills this by inserting and appending, so it has to be handed a fresh one.
struct Tree
{
    QHash<QString, QJsonObject> nodes;   // by id
    // A list and not a set, because two nodes may carry the same label: their edges then give
    // equal texts, and each must still count.
    QStringList edges;                   // "teacher label>student label:relation", sorted
    QHash<int, QList<QJsonObject>> rows; // by level
    int maxLevel = 0;
};

// Parses a tree and checks what must hold of every one: the exact keys, unique ids, edges
// between known nodes going down the levels, each level one below the deepest teacher,
// the compiler alone at the bottom, y = l / depth, and on every row cards 215 px apart
// on the app's canvas, inside [0, 1], with at most four decimals.
void readTree(const IsnadTreeResult &result, Tree &tree)
{
    // The raw bytes are searched because a parsed double no longer tells how many digits were
    // written: 0.3333 passes, 0.33333 is caught.
    static const QRegularExpression longNumber(QStringLiteral(R"("[xy]":-?\d+\.\d{5})"));
    // A failing check leaves this function only, not the test that called it. Callers must
    // therefore ask QTest::currentTestFailed() before they touch the tree, which may be half
    // filled.
    QVERIFY(!longNumber.match(QString::fromUtf8(result.json)).hasMatch());

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(result.json, &error);
    // An empty result already fails here, so a tree with nothing to draw cannot be passed through
    // this function.
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject root = doc.object();
    // QJsonObject returns its keys sorted, so the expected lists are alphabetical and say nothing
    // about the order in the text.
    QCOMPARE(root.keys(), QStringList({"edges", "nodes"}));

    const QStringList nodeKeys{"id", "l", "lbl", "nid", "t", "x", "y"};
    for (const QJsonValue &v : root.value("nodes").toArray()) {
        const QJsonObject n = v.toObject();
        QStringList keys = n.keys();
        // nid is the one optional key. It is put into its sorted place, right after lbl, so that a
        // single comparison covers nodes with and without it.
        if (!keys.contains("nid"))
            keys.insert(keys.indexOf("lbl") + 1, "nid");
        QCOMPARE(keys, nodeKeys);
        QVERIFY(n.value("id").isString() && n.value("lbl").isString() && n.value("t").isString());
        QVERIFY(n.value("x").isDouble() && n.value("y").isDouble() && n.value("l").isDouble());
        QVERIFY(!n.contains("nid") || n.value("nid").toInteger() > 0);
        // This has to come before the insert, which would silently replace the earlier node with
        // the same id.
        QVERIFY2(!tree.nodes.contains(n.value("id").toString()), "duplicate id");
        tree.nodes.insert(n.value("id").toString(), n);
        const int level = n.value("l").toInt();
        tree.rows[level].append(n);
        tree.maxLevel = std::max(tree.maxLevel, level);
    }
    QCOMPARE(tree.nodes.size(), result.nodeCount);
    QCOMPARE(tree.maxLevel, result.maxDepth);

    // The highest level among the teachers of each node, by node id. A node without an incoming
    // edge gets no entry, which the level check further down relies on.
    QHash<QString, int> deepestTeacher;
    for (const QJsonValue &v : root.value("edges").toArray()) {
        const QJsonObject e = v.toObject();
        QCOMPARE(e.keys(), QStringList({"f", "r", "t"}));
        const QJsonObject from = tree.nodes.value(e.value("f").toString());
        const QJsonObject to = tree.nodes.value(e.value("t").toString());
        // value() gives an empty object for an unknown id, so this catches an edge whose end is
        // not among the nodes.
        QVERIFY(!from.isEmpty() && !to.isEmpty());
        QVERIFY2(from.value("l").toInt() < to.value("l").toInt(), "edge against the levels");
        const QString key = to.value("id").toString();
        // The maximum makes the result independent of edge order: with teachers on levels 1 and 3
        // the entry is 3, and the student must stand on level 4.
        deepestTeacher[key] = std::max(deepestTeacher.value(key, 0), from.value("l").toInt());
        tree.edges.append(from.value("lbl").toString() + u'>' + to.value("lbl").toString() + u':' +
                          e.value("r").toString());
    }
    tree.edges.sort();

    for (const QJsonObject &n : std::as_const(tree.nodes)) {
        const QString id = n.value("id").toString();
        const int level = n.value("l").toInt();
        // Level 0 belongs to the Prophet even when no edge leaves him, so a man without a teacher
        // stands on level 1. The compiler is held to being alone on his row instead of to the
        // teacher rule.
        if (n.value("t") == "prophet")
            QCOMPARE(level, 0);
        else if (n.value("t") == "compiler")
            QCOMPARE(tree.rows.value(level).size(), 1);
        else
            QCOMPARE(level, deepestTeacher.contains(id) ? deepestTeacher.value(id) + 1 : 1);
        // The tolerance is half a unit of the fourth decimal, the most that rounding can shift y.
        // Level 1 of 3 is 0.33333 and is written 0.3333, which is off by 0.00003.
        QVERIFY(qAbs(n.value("y").toDouble() - double(level) / tree.maxLevel) <= 0.00005);
    }
    QCOMPARE(tree.rows.value(tree.maxLevel).first().value("t").toString(), "compiler");

    // The widest row sets the canvas for all rows, so it must be known before the gaps of any row
    // can be judged.
    qsizetype widest = 0;
    for (const QList<QJsonObject> &row : std::as_const(tree.rows))
        widest = std::max(widest, row.size());
    // Rows of one or two stay at the floor of 680, as 215 * 2 + 160 is 590. Three cards give 805,
    // of which 805 - 230 = 575 px are spread over x from 0 to 1, so neighbours need x values at
    // least 215 / 575 = 0.374 apart.
    const double canvas = std::max(680.0, 215.0 * double(widest) + 160.0);
    for (const QList<QJsonObject> &row : std::as_const(tree.rows)) {
        QList<double> xs;
        for (const QJsonObject &n : row)
            xs.append(n.value("x").toDouble());
        // Nodes come in the order of the JSON, which need not run from left to right. Only after
        // sorting are neighbours in the list neighbours on the row.
        std::sort(xs.begin(), xs.end());
        QVERIFY(xs.first() >= 0 && xs.last() <= 1);
        // The slack of 1e-6 px absorbs floating-point noise only. Rounding x to four decimals can
        // cost more than that on a wide canvas, so the gap has to hold for the rounded values.
        for (qsizetype i = 1; i < xs.size(); ++i)
            QVERIFY2((xs[i] - xs[i - 1]) * (canvas - 230) >= 215 - 1e-6, "cards overlap");
    }
}

// Crossings between edges that span one level, by the drawn x of their ends.
int crossings(const Tree &tree)
{
    struct Segment
    {
        QString from, to;
        int level;
        double x0, x1;
    };
    QList<Segment> segments;
    for (const QString &e : tree.edges) {
        // The text is taken apart again at its first '>' and the following ':', so labels may hold
        // neither character.
        const QString from = e.section(u'>', 0, 0);
        const QString to = e.section(u'>', 1).section(u':', 0, 0);
        QJsonObject a, b;
        // Ends are looked up by label. This works only for trees whose labels are unique, as in
        // the noCrossings rows; among namesakes whichever comes last in hash order would be taken.
        for (const QJsonObject &n : tree.nodes) {
            if (n.value("lbl") == from)
                a = n;
            if (n.value("lbl") == to)
                b = n;
        }
        // An edge that skips a level passes between cards of other rows, and comparing its two
        // ends would not describe its course, so it is left out.
        if (b.value("l").toInt() - a.value("l").toInt() == 1)
            segments.append(
                {from, to, a.value("l").toInt(), a.value("x").toDouble(), b.value("x").toDouble()});
    }
    int count = 0;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        for (qsizetype j = i + 1; j < segments.size(); ++j) {
            const Segment &s = segments[i], &t = segments[j];
            // Edges that share a teacher or a student meet at that card, which is no crossing. All
            // edges into the compiler drop out this way.
            if (s.level != t.level || s.from == t.from || s.to == t.to)
                continue;
            // The product is negative when the left-to-right order flips between the two rows.
            // With tops at 0.2 and 0.6 and bottoms at 0.7 and 0.3 it is -0.4 * 0.4, which counts
            // as one.
            if ((s.x0 - t.x0) * (s.x1 - t.x1) < 0)
                ++count;
        }
    }
    return count;
}

} // namespace

// Qt Test runs each slot once per row of the matching _data function. The tests that get a tree
// hand it to readTree() first and stop if that failed, then compare what is special to their case.
class TestIsnadTree : public QObject
{
    Q_OBJECT

private slots:
    void singleChain_data();
    void singleChain();
    void merging_data();
    void merging();
    void noCrossings_data();
    void noCrossings();
    void wideTree();
    void nothingToDraw();
};

void TestIsnadTree::singleChain_data()
{
    // The Prophet's edge is expected if the chain names him or if its top man is a companion; the
    // second row has only the latter, the third neither.
    QTest::addColumn<bool>("reachesProphet");
    QTest::addColumn<QString>("topTier");
    QTest::addColumn<bool>("prophetEdge");

    QTest::newRow("names the Prophet") << true << "thiqah" << true;
    QTest::newRow("companion at the top") << false << "sahabi" << true;
    QTest::newRow("stops at a successor") << false << "thiqah" << false;
}

void TestIsnadTree::singleChain()
{
    QFETCH(bool, reachesProphet);
    QFETCH(QString, topTier);
    QFETCH(bool, prophetEdge);

    // The list goes upward from the compiler, while the expected edges further down are written
    // from teacher to student.
    const TreeChain route = chain({{man(1, "الحميدي", "haddathana")},
                                   {man(2, "سفيان", "akhbarana", "")},
                                   {man(3, "أنس", "an", topTier)}},
                                  reachesProphet);
    const IsnadTreeResult result = buildIsnadTree({route}, kCompiler);
    Tree tree;
    readTree(result, tree);
    if (QTest::currentTestFailed())
        return;

    // Five in every row, three men plus the Prophet and the compiler: the Prophet keeps his node
    // even where no edge leaves him.
    QCOMPARE(result.nodeCount, 5);
    QCOMPARE(result.chainCount, 1);
    QCOMPARE(result.maxDepth, 4);
    // Each via has become its Arabic word on the edge below its man. The Prophet's edge carries an
    // empty relation, hence the bare colon at its end.
    QStringList edges{"الحميدي>البخاري:حدثنا", "سفيان>الحميدي:أخبرنا", "أنس>سفيان:عن"};
    if (prophetEdge)
        edges.append(kProphet + ">أنس:");
    edges.sort();
    QCOMPARE(tree.edges, edges);

    const QStringList downward{kProphet, "أنس", "سفيان", "الحميدي", kCompilerName};
    for (int level = 0; level < downward.size(); ++level) {
        QCOMPARE(tree.rows.value(level).size(), 1);
        const QJsonObject n = tree.rows.value(level).first();
        QCOMPARE(n.value("lbl").toString(), downward[level]);
        // A card alone on its row sits exactly in the middle, so no tolerance is needed.
        QCOMPARE(n.value("x").toDouble(), 0.5);
    }
    const QJsonObject prophet = tree.rows.value(0).first();
    QCOMPARE(prophet.value("t").toString(), "prophet");
    QVERIFY(!prophet.contains("nid"));
    const QJsonObject compiler = tree.rows.value(4).first();
    QCOMPARE(compiler.value("t").toString(), "compiler");
    QCOMPARE(compiler.value("nid").toInteger(), kCompiler.narratorId);
    QCOMPARE(tree.rows.value(2).first().value("t").toString(), "unknown"); // no tier given
}

void TestIsnadTree::merging_data()
{
    QTest::addColumn<QList<TreeChain>>("chains");
    QTest::addColumn<int>("nodeCount");
    QTest::addColumn<int>("chainCount");
    QTest::addColumn<QStringList>("edges"); // teacher>student:relation

    // Shared by the rows below. Only the last of these men is a companion, so chains that end with
    // him get the Prophet's edge whatever their flag says.
    const TreeMention abuBakr = man(10, "أبو بكر");
    const TreeMention zuhayr = man(11, "زهير");
    const TreeMention sufyan = man(12, "سفيان", "an");
    const TreeMention zuhri = man(13, "الزهري", "an");
    const TreeMention anas = man(14, "أنس", "samitu", "sahabi");
    const QString p = kProphet;

    // Four men on each route with the upper two in common make six, and the Prophet and the
    // compiler bring the count to eight.
    QTest::newRow("routes after ha share the upper part")
        << QList<TreeChain>{chain({{abuBakr}, {sufyan}, {zuhri}, {anas}}),
                            chain({{zuhayr}, {man(15, "وكيع", "akhbarana")}, {zuhri}, {anas}})}
        << 8 << 2 << QStringList{p + ">أنس:",        "أبو بكر>البخاري:حدثنا", "أنس>الزهري:سمعت",
                                 "الزهري>سفيان:عن",  "الزهري>وكيع:عن",        "زهير>البخاري:حدثنا",
                                 "سفيان>أبو بكر:عن", "وكيع>زهير:أخبرنا"};
    // The two chains differ only in the flag, and that changes nothing under a companion, so no
    // second route is counted.
    QTest::newRow("the same chain twice counts once")
        << QList<TreeChain>{chain({{abuBakr}, {anas}}), chain({{abuBakr}, {anas}}, false)} << 4 << 1
        << QStringList{p + ">أنس:", "أبو بكر>البخاري:حدثنا", "أنس>أبو بكر:سمعت"};
    // A step with two men opens two routes, so one chain counts as two here, while the men above
    // the fork get one node each.
    QTest::newRow("parallel teachers")
        << QList<TreeChain>{chain({{abuBakr, zuhayr}, {sufyan}, {anas}})} << 6 << 2
        << QStringList{p + ">أنس:",          "أبو بكر>البخاري:حدثنا", "أنس>سفيان:سمعت",
                       "زهير>البخاري:حدثنا", "سفيان>أبو بكر:عن",      "سفيان>زهير:عن"};
    // Id 0 marks a man who was not identified. He is matched by name under his student, ignoring
    // vowel marks and tatweel, and the spelling met first stays as the label.
    QTest::newRow("unidentified name under one student merges")
        << QList<TreeChain>{chain({{abuBakr}, {man(0, "رَجُلٌ", "an")}, {anas}}),
                            chain({{abuBakr}, {man(0, "رجـل", "an")}, {sufyan}})}
        << 6 << 2 << QStringList{p + ">أنس:",    p + ">سفيان:",    "أبو بكر>البخاري:حدثنا",
                                 "أنس>رَجُلٌ:سمعت", "رَجُلٌ>أبو بكر:عن", "سفيان>رَجُلٌ:عن"};
    // Both nameless men have the same label, so the edge from their common teacher appears twice
    // in the expected list.
    QTest::newRow("unidentified name under two students stays apart")
        << QList<TreeChain>{chain({{abuBakr}, {man(0, "رجل", "an")}, {anas}}),
                            chain({{zuhayr}, {man(0, "رجل", "an")}, {anas}})}
        << 7 << 2 << QStringList{p + ">أنس:",         "أبو بكر>البخاري:حدثنا", "أنس>رجل:سمعت",
                                 "أنس>رجل:سمعت",      "رجل>أبو بكر:عن",        "رجل>زهير:عن",
                                 "زهير>البخاري:حدثنا"};
    // The second chain would make the first man a teacher of the third, who already stands above
    // him. That one link goes, while the third man's direct edge to the compiler stays and the
    // route still counts.
    QTest::newRow("a bad link closing a cycle is dropped")
        << QList<TreeChain>{chain({{abuBakr}, {sufyan}, {zuhri}}, false),
                            chain({{zuhri}, {abuBakr}}, false)}
        << 5 << 2
        << QStringList{"أبو بكر>البخاري:حدثنا", "الزهري>البخاري:عن", "الزهري>سفيان:عن",
                       "سفيان>أبو بكر:عن"};
    // The repeated step must not give an edge from a man to himself; the next man up becomes his
    // teacher.
    QTest::newRow("a man repeated in the next slot")
        << QList<TreeChain>{chain({{abuBakr}, {abuBakr}, {anas}})} << 4 << 1
        << QStringList{p + ">أنس:", "أبو بكر>البخاري:حدثنا", "أنس>أبو بكر:سمعت"};
    // The mention is recognised by its id, so its other label is ignored. The link that would lead
    // out of the compiler is dropped, and the man above is attached to the compiler directly.
    QTest::newRow("the compiler linked inside his own chain")
        << QList<TreeChain>{chain({{abuBakr}, {man(kCompiler.narratorId, "محمد")}, {anas}})} << 4
        << 1 << QStringList{p + ">أنس:", "أبو بكر>البخاري:حدثنا", "أنس>البخاري:سمعت"};
}

void TestIsnadTree::merging()
{
    QFETCH(QList<TreeChain>, chains);
    QFETCH(int, nodeCount);
    QFETCH(int, chainCount);
    QFETCH(QStringList, edges);
    edges.sort();

    const IsnadTreeResult result = buildIsnadTree(chains, kCompiler);
    Tree tree;
    readTree(result, tree);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(tree.edges, edges);
    QCOMPARE(result.nodeCount, nodeCount);
    QCOMPARE(result.chainCount, chainCount);
}

void TestIsnadTree::noCrossings_data()
{
    QTest::addColumn<QList<TreeChain>>("chains");

    const TreeMention top = man(1, "أبو هريرة", "an", "sahabi");
    const TreeMention x = man(2, "الأعرج", "an");
    const TreeMention y = man(3, "همام", "an");
    // In the order first met the student of y between two students of x would cross.
    QTest::newRow("interleaved students") << QList<TreeChain>{chain({{man(10, "أ")}, {y}, {top}}),
                                                              chain({{man(11, "ب")}, {x}, {top}}),
                                                              chain({{man(12, "ج")}, {y}, {top}})};
    // In the order first met, the second man's line to y would cross the third man's line to x.
    // The students have to be regrouped by teacher.
    QTest::newRow("two companions, crossed routes")
        << QList<TreeChain>{chain({{man(10, "أ")}, {x}, {top}}),
                            chain({{man(11, "ب")}, {y}, {man(4, "عائشة", "an", "sahabi")}}),
                            chain({{man(12, "ج")}, {x}, {top}}),
                            chain({{man(13, "د")}, {y}, {man(4, "عائشة", "an", "sahabi")}})};
}

void TestIsnadTree::noCrossings()
{
    QFETCH(QList<TreeChain>, chains);

    Tree tree;
    readTree(buildIsnadTree(chains, kCompiler), tree);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(crossings(tree), 0);
}

void TestIsnadTree::wideTree()
{
    // Fourteen teachers of the compiler over five, two and one man above them, with
    // parallel teachers here and there: rows of 1, 2, 5 and 14 (+ the parallel ones).
    QList<TreeChain> chains;
    // Each layer has its own range of ids, so men merge through the modulo only: steps 0, 5 and 10
    // share one teacher. Both men of the layer of two teach each of the five, which makes
    // crossings unavoidable, so they are not counted here.
    for (int i = 0; i < 14; ++i) {
        QList<TreeMention> first{man(100 + i, QStringLiteral("ش%1").arg(i))};
        if (i % 4 == 0)
            first.append(man(200 + i, QStringLiteral("ق%1").arg(i)));
        chains.append(chain({first,
                             {man(300 + i % 5, QStringLiteral("ط%1").arg(i % 5), "an")},
                             {man(400 + i % 2, QStringLiteral("ت%1").arg(i % 2), "an")},
                             {man(500, "الصحابي", "samitu", "sahabi")}}));
    }
    const IsnadTreeResult result = buildIsnadTree(chains, kCompiler);
    Tree tree;
    readTree(result, tree);
    if (QTest::currentTestFailed())
        return;
    // The steps 0, 4, 8 and 12 bring a second teacher, so 14 + 4 = 18 routes, and as many cards on
    // the row above the compiler.
    QCOMPARE(result.chainCount, 18);
    QCOMPARE(tree.rows.value(4).size(), 18);
    QCOMPARE(result.json, buildIsnadTree(chains, kCompiler).json); // no hash-order drift
}

// No chains at all and a chain whose steps are all empty must both give an empty result, without
// even the Prophet and the compiler.
void TestIsnadTree::nothingToDraw()
{
    for (const QList<TreeChain> &chains : {QList<TreeChain>{}, QList<TreeChain>{chain({{}, {}})}}) {
        const IsnadTreeResult result = buildIsnadTree(chains, kCompiler);
        QCOMPARE(result.nodeCount, 0);
        QVERIFY(result.json.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestIsnadTree)
#include "tst_isnad_tree.moc"
