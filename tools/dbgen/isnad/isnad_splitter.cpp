#include "isnad/isnad_splitter.h"

#include "isnad/isnad_words.h"

#include "core/arabic_norm.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

using isnad_words::nameConnectors;
using isnad_words::relations;
using isnad_words::unnamedWords;
using isnad_words::wawNames;

enum class Tok { Word, Comma, Dash, Stop };

struct Token
{
    Tok kind = Tok::Word;
    qsizetype start = 0;
    qsizetype end = 0;
    QString norm;
    bool tanwin = false;
};

bool isWordChar(char16_t u)
{
    return (u >= 0x0621 && u <= 0x065F) || (u >= 0x0670 && u <= 0x06D3) ||
           (u >= 0x06D6 && u <= 0x06ED);
}

QList<Token> tokenize(const QString &s)
{
    QList<Token> out;
    qsizetype i = 0;
    while (i < s.size()) {
        const char16_t u = s.at(i).unicode();
        if (isWordChar(u)) {
            qsizetype j = i;
            bool tanwin = false;
            while (j < s.size() && isWordChar(s.at(j).unicode())) {
                const char16_t v = s.at(j).unicode();
                tanwin = tanwin || (v >= 0x064B && v <= 0x064D);
                ++j;
            }
            Token t;
            t.start = i;
            t.end = j;
            t.norm = normalizeArabic(s.mid(i, j - i));
            t.tanwin = tanwin;
            // A lone tatweel is the dash of some editions.
            if (t.norm.isEmpty())
                t.kind = Tok::Dash;
            out.append(t);
            i = j;
            continue;
        }
        Token t;
        t.start = i;
        t.end = i + 1;
        if (u == 0x060C || u == u',')
            t.kind = Tok::Comma;
        else if (u == u'-' || u == 0x2013 || u == 0x2014)
            t.kind = Tok::Dash;
        else if (u == u'.' || u == 0x061B)
            t.kind = Tok::Stop;
        else {
            ++i;
            continue;
        }
        out.append(t);
        ++i;
    }
    return out;
}

bool isKunyaWord(const QString &n)
{
    return n == u"ابو"_qs || n == u"ابي"_qs || n == u"ابا"_qs || n == u"ام"_qs;
}

// Transmission words; "end" ones close a name without introducing the next.
enum class Verb { None, Intro, Joint, End };

struct VerbInfo
{
    Verb kind = Verb::None;
    QString key;
};

VerbInfo verbOf(const QString &norm)
{
    const QHash<QString, QString> &intro = isnad_words::introVerbs();
    const QSet<QString> &joint = isnad_words::jointVerbs();
    const QSet<QString> &end = isnad_words::endVerbs();
    const auto look = [&](const QString &w) -> VerbInfo {
        if (const auto it = intro.constFind(w); it != intro.cend())
            return {Verb::Intro, it.value()};
        if (joint.contains(w))
            return {Verb::Joint, {}};
        if (end.contains(w))
            return {Verb::End, {}};
        return {};
    };
    VerbInfo v = look(norm);
    if (v.kind == Verb::None && norm.size() >= 3 &&
        (norm.startsWith(u'و') || norm.startsWith(u'ف')))
        v = look(norm.mid(1));
    return v;
}

bool strictKey(const QString &key)
{
    return key == u"qala"_qs || key == u"anna"_qs;
}

bool isLikeWord(const QString &n)
{
    return isnad_words::likeWords().contains(n);
}

QString joinForm(const QStringList &words)
{
    QStringList out;
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString w = words.at(i);
        if (i > 0 && w == u"ابن"_qs)
            w = u"بن"_qs;
        // "عبدالله" as one word: the catalogue writes it in two.
        if (w.size() > 5 && w.startsWith(u"عبدال"_qs)) {
            out << u"عبد"_qs << w.mid(3);
            continue;
        }
        out << w;
    }
    while (out.size() > 2 && out.at(out.size() - 2) == u"ام"_qs && out.last() == u"المومنين"_qs) {
        out.removeLast();
        out.removeLast();
    }
    return out.join(u' ');
}

class Parser
{
public:
    explicit Parser(const QString &text)
        : m_text(text)
        , m_t(tokenize(text))
    {}

    IsnadParse run();

private:
    // Where step() ends the walk: the chain is over.
    static constexpr qsizetype kEnd = -1;

    qsizetype step(qsizetype i);
    qsizetype atStop(qsizetype i) const;
    bool afterStop(qsizetype i) const;
    const IsnadMention *resumedFrom(qsizetype i) const;
    bool ownIntro(const QString &norm) const;
    qsizetype routeSwitch(qsizetype i);
    std::optional<qsizetype> formula(qsizetype i, const QString &n);
    std::optional<qsizetype> backReference(qsizetype i, const QString &n);
    void markJoinsEarlier();
    std::optional<qsizetype> transmissionWord(qsizetype i, const QString &n);
    std::optional<qsizetype> glossOrAside(qsizetype i, const QString &n);
    void addGloss(const QString &gloss);
    qsizetype linkAfterVerb(qsizetype i);
    bool wordingNote(qsizetype nameEnd, const QString &name);
    std::optional<qsizetype> parallelName(qsizetype i, const QString &n);
    void finish();

    const Token *word(qsizetype i) const
    {
        return i >= 0 && i < m_t.size() && m_t.at(i).kind == Tok::Word ? &m_t.at(i) : nullptr;
    }
    QString norm(qsizetype i) const
    {
        const Token *t = word(i);
        return t ? t->norm : QString();
    }
    qsizetype nextWordIndex(qsizetype i) const
    {
        while (i < m_t.size() && m_t.at(i).kind != Tok::Word) {
            if (m_t.at(i).kind == Tok::Stop)
                return -1;
            ++i;
        }
        return i < m_t.size() ? i : -1;
    }
    bool isBreakWord(qsizetype i) const;
    bool nameLike(qsizetype i, bool stripWaw) const;
    qsizetype readName(qsizetype i, bool stripWaw, QList<QStringList> &parts) const;
    qsizetype skipGloss(qsizetype i, QString &gloss) const;
    qsizetype skipAside(qsizetype i) const;
    const IsnadMention *findMention(const QString &nameNorm) const;
    void addMention(qsizetype from, qsizetype to, const QList<QStringList> &parts, bool parallel,
                    bool waw);
    void newRoute();

    IsnadRoute &route() { return m_out.routes.last(); }

    const QString &m_text;
    QList<Token> m_t;
    IsnadParse m_out;
    QString m_via; // pending transmission word
    bool m_afterName = false;
    bool m_closed = false; // the route is over: the Prophet, a back-reference, the matn
    int m_nextSlot = 0;
    int m_skipped = 0; // words since the last link that were neither names nor links
};

bool Parser::isBreakWord(qsizetype i) const
{
    const QString n = norm(i);
    if (n.isEmpty())
        return true;
    if (n == u"ح"_qs || verbOf(n).kind != Verb::None)
        return true;
    if (n == u"رضي"_qs || n == u"صلي"_qs || n == u"يعني"_qs || n == u"بهذا"_qs ||
        n.startsWith(u"باسناد"_qs) || isLikeWord(n) || n == u"كلهم"_qs || n == u"كلاهما"_qs ||
        n == u"جميعا"_qs || n == u"وهو"_qs || n == u"وهي"_qs || n == u"هو"_qs)
        return true;
    return false;
}

// Whether word i (without its و) starts a name, for the words that may as well open the
// text itself: قال, أن, and a و after a name.
bool Parser::nameLike(qsizetype i, bool stripWaw) const
{
    const Token *t = word(i);
    if (!t)
        return false;
    const QString n = stripWaw ? t->norm.mid(1) : t->norm;
    if (n.isEmpty() || unnamedWords().contains(n) || n == u"الله"_qs)
        return false;
    if (nameConnectors().contains(n) || n.startsWith(u"عبدال"_qs) || n.startsWith(u"ال"_qs) ||
        n == u"رسول"_qs || n == u"نبي"_qs || relations().contains(n))
        return true;
    if (t->tanwin)
        return true;
    if (i + 1 >= m_t.size())
        return false;
    const Token &next = m_t.at(i + 1);
    if (next.kind != Tok::Word)
        return true;
    const QString nn = next.norm;
    return nn == u"بن"_qs || nn == u"بنت"_qs || nn == u"ابن"_qs || nn == u"ح"_qs ||
           nn == u"الله"_qs || nn == u"رضي"_qs || verbOf(nn).kind != Verb::None;
}

// Reads one name from word i; returns the index after it. parts gets one word list per
// name form written apart (a kunya, a comma, then the ism).
qsizetype Parser::readName(qsizetype i, bool stripWaw, QList<QStringList> &parts) const
{
    QStringList cur{stripWaw ? m_t.at(i).norm.mid(1) : m_t.at(i).norm};
    bool hasBin = false;
    qsizetype j = i + 1;
    const auto kunyaOnly = [&] {
        if (hasBin || !(isKunyaWord(cur.first()) || relations().contains(cur.first())))
            return false;
        // The kunya may carry a nisba: "أبو غسان المسمعي، مالك بن عبد الواحد".
        const qsizetype core = cur.size() > 1 && cur.at(1) == u"عبد"_qs ? 3 : 2;
        for (qsizetype k = core; k < cur.size(); ++k) {
            if (!cur.at(k).startsWith(u"ال"_qs))
                return false;
        }
        return true;
    };
    while (j < m_t.size()) {
        const Token &t = m_t.at(j);
        // "ابن أخي جويرية", "ابن أخت نمر": the man is told by his uncle's name.
        const bool nephewOf =
            cur.size() > 1 && (cur.last() == u"اخي"_qs || cur.last() == u"اخت"_qs) &&
            (cur.at(cur.size() - 2) == u"ابن"_qs || cur.at(cur.size() - 2) == u"بن"_qs);
        const bool afterConnector =
            nephewOf ||
            (nameConnectors().contains(cur.last()) &&
             !(cur.size() == 1 && relations().contains(cur.last()) && cur.last() != u"ابي"_qs));
        if (t.kind == Tok::Comma) {
            const qsizetype k = nextWordIndex(j);
            if (k < 0 || isBreakWord(k))
                break;
            const QString nk = m_t.at(k).norm;
            // "عُبَيْدُ، اللَّهِ": no name begins with "الله".
            if (afterConnector || nk == u"بن"_qs || nk == u"بنت"_qs || nk == u"الله"_qs) {
                j = k;
                continue;
            }
            if (kunyaOnly() && !nk.startsWith(u'و') && nameLike(k, false) &&
                !(cur.size() == 1 && cur.first() == u"ابي"_qs)) {
                parts << cur;
                cur = QStringList{nk};
                j = k + 1;
                continue;
            }
            break;
        }
        if (t.kind != Tok::Word)
            break;
        const QString &n = t.norm;
        if (verbOf(n).kind != Verb::None || n == u"ح"_qs)
            break;
        bool accept = false;
        // "حدثنا أبي وأبو معاوية": the father, then a second man.
        const bool fatherThenAnother = cur.size() == 1 && cur.first() == u"ابي"_qs &&
                                       n.size() > 2 && n.startsWith(u'و') &&
                                       nameConnectors().contains(n.mid(1));
        if (fatherThenAnother)
            accept = false;
        else if (afterConnector && !isBreakWord(j))
            accept = true;
        else if (isBreakWord(j) || n.startsWith(u'و'))
            accept = false;
        else if (n == u"بن"_qs || n == u"بنت"_qs || n == u"ابن"_qs || isKunyaWord(n) ||
                 n.startsWith(u"ال"_qs))
            accept = true;
        else if (!hasBin) {
            // "الحميدي عبد الله بن الزبير": an ism of two words is looked past.
            const QString after = norm(n == u"عبد"_qs ? j + 2 : j + 1);
            accept = after == u"بن"_qs || after == u"بنت"_qs;
        }
        if (!accept)
            break;
        if (n == u"بن"_qs || n == u"بنت"_qs || (n == u"ابن"_qs && !cur.isEmpty()))
            hasBin = true;
        cur << n;
        ++j;
    }
    parts << cur;
    return j;
}

// A gloss "يعني ابن علية" / "وهو ابن يونس" after a name, up to a dash, a comma or a
// transmission word.
qsizetype Parser::skipGloss(qsizetype i, QString &gloss) const
{
    QStringList words;
    qsizetype j = i + 1;
    while (j < m_t.size()) {
        const Token &t = m_t.at(j);
        if (t.kind != Tok::Word)
            break;
        if (verbOf(t.norm).kind != Verb::None || t.norm == u"ح"_qs)
            break;
        words << t.norm;
        ++j;
    }
    gloss = words.join(u' ');
    return j;
}

// Editorial asides ("واللفظ له", "وهذا حديثه", "فيما قرئ عليه"): to the closing dash when
// a dash opened them, else to the next comma or transmission word.
qsizetype Parser::skipAside(qsizetype i) const
{
    bool dashed = false;
    for (qsizetype k = i - 1; k >= 0 && m_t.at(k).kind != Tok::Word; --k)
        dashed = dashed || m_t.at(k).kind == Tok::Dash;
    qsizetype j = i + 1;
    while (j < m_t.size()) {
        const Token &t = m_t.at(j);
        if (t.kind == Tok::Dash || t.kind == Tok::Stop || t.norm == u"ح"_qs)
            break;
        if (!dashed && (t.kind == Tok::Comma || verbOf(t.norm).kind != Verb::None))
            break;
        ++j;
    }
    return j;
}

const IsnadMention *Parser::findMention(const QString &nameNorm) const
{
    QStringList want;
    for (const QString &w : nameNorm.split(u' ', Qt::SkipEmptyParts)) {
        if (!nameConnectors().contains(w) || w == u"عبد"_qs)
            want << w;
    }
    if (want.isEmpty())
        return nullptr;
    const QList<IsnadMention> &ms = m_out.routes.last().mentions;
    for (qsizetype m = ms.size() - 1; m >= 0; --m) {
        for (const QString &form : ms.at(m).forms) {
            const QStringList have = form.split(u' ');
            bool all = true;
            for (const QString &w : want)
                all = all && have.contains(w);
            if (all)
                return &ms.at(m);
        }
    }
    return nullptr;
}

void Parser::newRoute()
{
    m_out.routes.append(IsnadRoute());
    m_via.clear();
    m_afterName = false;
    m_closed = false;
    m_nextSlot = 0;
}

void Parser::addMention(qsizetype from, qsizetype to, const QList<QStringList> &parts,
                        bool parallel, bool waw)
{
    IsnadMention m;
    qsizetype last = to - 1;
    while (last > from && m_t.at(last).kind != Tok::Word)
        --last;
    m.start = m_t.at(from).start;
    if (waw) {
        ++m.start;
        while (m.start < m_text.size() && stripTashkil(QString(m_text.at(m.start))).isEmpty())
            ++m.start;
    }
    m.length = m_t.at(last).end - m.start;
    m.text = m_text.mid(m.start, m.length);

    QStringList whole;
    for (const QStringList &p : parts)
        whole << p;
    const QString full = joinForm(whole);
    if (full.startsWith(u"النبي"_qs) || full.startsWith(u"رسول"_qs) ||
        full.startsWith(u"نبي الله"_qs)) {
        route().reachesProphet = true;
        m_closed = true;
        return;
    }
    m.forms << full;
    for (const QStringList &p : parts) {
        // A kunya or a shuhra written before the ism: "أبو اليمان الحكم بن نافع",
        // "الحميدي عبد الله بن الزبير".
        qsizetype cut = 0;
        if (p.size() > 2 && isKunyaWord(p.first()))
            cut = p.at(1) == u"عبد"_qs ? 3 : 2;
        else if (p.size() > 1 && p.first().startsWith(u"ال"_qs) && !p.at(1).startsWith(u"ال"_qs))
            cut = 1;
        if (cut > 0 && cut < p.size() && p.mid(cut).contains(u"بن"_qs) && p.at(cut) != u"بن"_qs) {
            m.forms << joinForm(p.mid(0, cut)) << joinForm(p.mid(cut));
        } else {
            m.forms << joinForm(p);
        }
        // The kunya after the ism: "عمرو بن علي أبو حفص".
        for (qsizetype k = 2; k < p.size(); ++k) {
            if ((p.at(k) == u"ابو"_qs || p.at(k) == u"ابا"_qs) && p.at(k - 1) != u"بن"_qs &&
                p.at(k - 1) != u"ابن"_qs) {
                m.forms << joinForm(p.mid(0, k)) << joinForm(p.mid(k));
                break;
            }
        }
    }
    m.forms.removeDuplicates();
    // "عن أبي" closing the text is a kunya the matn cut off, not "my father".
    const bool cutKunya = whole.size() == 1 && isKunyaWord(whole.first()) && to >= m_t.size();
    if (whole.size() == 1 && relations().contains(whole.first()) && !cutKunya) {
        m.relation = relations().value(whole.first());
    } else if (parts.size() > 1 && parts.first().size() == 1 &&
               relations().contains(parts.first().first())) {
        m.relation = relations().value(parts.first().first());
    } else if (whole.size() > 2 && relations().contains(whole.first()) &&
               !nameConnectors().contains(whole.first())) {
        // "عن عمه عبد الله بن زيد": the kinsman named without a comma.
        m.relation = relations().value(whole.first());
        m.forms << joinForm(whole.mid(1));
    }
    m.unnamed = unnamedWords().contains(whole.first());

    IsnadRoute &r = route();
    if (parallel && !r.mentions.isEmpty()) {
        m.slot = r.mentions.last().slot;
        m.via = r.mentions.last().via;
    } else {
        m.slot = m_nextSlot;
        m.via = m_via;
        m_nextSlot = m.slot + 1;
        // After a note on wording the chain is told again from that point.
        for (const IsnadMention &o : std::as_const(r.mentions)) {
            if (o.slot == m.slot && o.forms.first() == m.forms.first()) {
                m_afterName = true;
                return;
            }
        }
    }
    r.mentions.append(m);
    m_afterName = true;
}

IsnadParse Parser::run()
{
    newRoute();
    qsizetype i = 0;
    while (i >= 0 && i < m_t.size())
        i = step(i);
    finish();
    return m_out;
}

qsizetype Parser::step(qsizetype i)
{
    const Token &t = m_t.at(i);
    if (t.kind == Tok::Stop)
        return atStop(i);
    if (t.kind != Tok::Word)
        return i + 1;
    const QString &n = t.norm;
    if (n == u"ح"_qs)
        return routeSwitch(i);
    // "… عن النبي صلى الله عليه وسلم. حدثنا سليمان بن حرب …": the compiler's next chain to
    // the same hadith, opened without a ح after a full stop.
    if (m_closed && route().reachesProphet && afterStop(i) && ownIntro(n)) {
        newRoute();
        m_skipped = 0;
    } else if (m_closed && route().reachesProphet && afterStop(i)) {
        // "… عن النبي صلى الله عليه وسلم. وعن سفيان، عن زبيد …": the compiler's second chain
        // runs through a man of the first and is told on from him.
        if (const IsnadMention *from = resumedFrom(i)) {
            const int fromSlot = from->slot;
            const int source = int(m_out.routes.size()) - 1;
            const QList<IsnadMention> before = route().mentions;
            newRoute();
            for (qsizetype k = 0; k < before.size() && before.at(k).slot < fromSlot; ++k) {
                IsnadMention copy = before.at(k);
                copy.borrowed = true;
                copy.sourceRoute = source;
                copy.sourceMention = int(k);
                route().mentions.append(copy);
                m_nextSlot = copy.slot + 1;
            }
            m_skipped = 0;
        }
    }
    if (m_closed)
        return i + 1;
    if (const auto next = formula(i, n))
        return *next;
    if (const auto next = backReference(i, n))
        return *next;
    if (const auto next = transmissionWord(i, n))
        return *next;
    if (const auto next = glossOrAside(i, n))
        return *next;
    if (!m_via.isEmpty())
        return linkAfterVerb(i);
    if (const auto next = parallelName(i, n))
        return *next;
    m_afterName = false;
    // A run of words that are neither names nor links: the matn has begun. A later ح
    // may still open another route.
    if (!route().mentions.isEmpty() && ++m_skipped > 5)
        m_closed = true;
    return i + 1;
}

bool Parser::ownIntro(const QString &norm) const
{
    const VerbInfo v = verbOf(norm);
    return v.kind == Verb::Intro && isnad_words::ownHearingKeys().contains(v.key);
}

const IsnadMention *Parser::resumedFrom(qsizetype i) const
{
    // "وعن" and a name the route before gives after its first man.
    if (norm(i) != u"وعن"_qs)
        return nullptr;
    const qsizetype k = nextWordIndex(i + 1);
    if (k < 0 || !nameLike(k, false))
        return nullptr;
    QList<QStringList> parts;
    readName(k, false, parts);
    const IsnadMention *m = findMention(joinForm(parts.first()));
    return m && m->slot > 0 ? m : nullptr;
}

bool Parser::afterStop(qsizetype i) const
{
    for (qsizetype b = i - 1; b >= 0 && m_t.at(b).kind != Tok::Word; --b)
        if (m_t.at(b).kind == Tok::Stop)
            return true;
    return false;
}

qsizetype Parser::atStop(qsizetype i) const
{
    // "ح ." keeps the chain going as "ح" alone does.
    qsizetype b = i - 1;
    while (b >= 0 && m_t.at(b).kind != Tok::Word)
        --b;
    if (b >= 0 && m_t.at(b).norm == u"ح"_qs)
        return i + 1;
    const qsizetype k = i + 1 < m_t.size() ? i + 1 : -1;
    qsizetype w = k;
    while (w >= 0 && w < m_t.size() && m_t.at(w).kind != Tok::Word)
        ++w;
    if (w >= 0 && w < m_t.size() && m_t.at(w).norm == u"ح"_qs)
        return w;
    if (w >= 0 && w < m_t.size() && m_out.routes.last().reachesProphet &&
        (ownIntro(m_t.at(w).norm) || resumedFrom(w)))
        return w;
    return kEnd;
}

qsizetype Parser::routeSwitch(qsizetype i)
{
    if (!route().mentions.isEmpty() || route().reachesProphet)
        newRoute();
    else
        m_closed = false;
    m_skipped = 0;
    return i + 1;
}

// The blessings, which close a route at the Prophet or praise the companion before them,
// and "ربما قال وكيع …", a remark on how a teacher varied, past the chain.
std::optional<qsizetype> Parser::formula(qsizetype i, const QString &n)
{
    if (n == u"رضي"_qs && norm(i + 1) == u"الله"_qs) {
        qsizetype j = i + 2;
        while (j < m_t.size() && j < i + 5 && !norm(j).startsWith(u"عنه"_qs) &&
               !norm(j).startsWith(u"عنها"_qs))
            ++j;
        if (!route().mentions.isEmpty() && m_afterName)
            route().mentions.last().praised = true;
        return j + 1;
    }
    if (n == u"صلي"_qs && norm(i + 1) == u"الله"_qs) {
        route().reachesProphet = true;
        m_closed = true;
        return i + 1;
    }
    if (n == u"ربما"_qs)
        return kEnd;
    if (n == u"عليه"_qs && norm(i + 1) == u"السلام"_qs)
        return i + 2;
    return std::nullopt;
}

// "بهذا الإسناد", "بإسناد مالك", "مثله", "كلهم": the chain points back to an earlier one.
std::optional<qsizetype> Parser::backReference(qsizetype i, const QString &n)
{
    if ((n == u"بهذا"_qs && norm(i + 1).startsWith(u"الاسناد"_qs)) ||
        (n == u"في"_qs && norm(i + 1) == u"هذا"_qs && norm(i + 2).startsWith(u"الاسناد"_qs))) {
        m_out.backRefs |= IsnadParse::ThisIsnad;
        for (qsizetype k = i + 2; k < m_t.size() && k < i + 6; ++k) {
            if (isLikeWord(norm(k)))
                m_out.backRefs |= IsnadParse::Like;
        }
        m_closed = true;
        return i + 1;
    }
    if (n.startsWith(u"باسناد"_qs) || n.startsWith(u"وباسناد"_qs)) {
        m_out.backRefs |= IsnadParse::HisIsnad;
        if ((n == u"باسناد"_qs || n == u"وباسناد"_qs) && word(i + 1)) {
            QList<QStringList> parts;
            readName(i + 1, false, parts);
            m_out.isnadOf = joinForm(parts.first());
        }
        m_closed = true;
        return i + 1;
    }
    if (isLikeWord(n) || (n.startsWith(u'و') && isLikeWord(n.mid(1)))) {
        m_out.backRefs |= IsnadParse::Like;
        const qsizetype k = nextWordIndex(i + 1);
        const VerbInfo v = k >= 0 ? verbOf(m_t.at(k).norm) : VerbInfo();
        if (v.kind != Verb::Intro)
            m_closed = true;
        return v.kind == Verb::Intro ? k : i + 1;
    }
    if (n == u"كلهم"_qs || n == u"كلاهما"_qs || n == u"جميعا"_qs) {
        m_out.backRefs |= n == u"كلهم"_qs     ? IsnadParse::AllOfThem
                          : n == u"كلاهما"_qs ? IsnadParse::BothOfThem
                                              : IsnadParse::Together;
        markJoinsEarlier();
        m_afterName = false;
        return i + 1;
    }
    return std::nullopt;
}

// A route whose last teacher stands alone in his slot joins the routes before it there.
void Parser::markJoinsEarlier()
{
    if (m_out.routes.size() <= 1 || route().mentions.isEmpty())
        return;
    const int slot = route().mentions.last().slot;
    int atSlot = 0;
    for (const IsnadMention &m : std::as_const(route().mentions))
        atSlot += m.slot == slot ? 1 : 0;
    if (atSlot == 1 && !route().joinsEarlier) {
        route().joinsEarlier = true;
        route().joinSlot = slot + 1;
    }
}

std::optional<qsizetype> Parser::transmissionWord(qsizetype i, const QString &n)
{
    const VerbInfo v = verbOf(n);
    switch (v.kind) {
    case Verb::Joint:
        markJoinsEarlier();
        m_via.clear();
        m_afterName = false;
        return i + 1;
    case Verb::End:
        // "أن حسين بن علي أخبره": the man named tells it, a link of the chain.
        if (m_afterName && !m_out.routes.isEmpty() && !route().mentions.isEmpty())
            route().mentions.last().tells = true;
        m_via.clear();
        m_afterName = false;
        return i + 1;
    case Verb::Intro:
        m_via = v.key;
        m_afterName = false;
        m_skipped = 0;
        return i + 1;
    case Verb::None: break;
    }
    return std::nullopt;
}

// "يعني ابن علية" after a name adds a form of it; "واللفظ له" and the like are skipped.
std::optional<qsizetype> Parser::glossOrAside(qsizetype i, const QString &n)
{
    if (!route().mentions.isEmpty() && m_via.isEmpty() &&
        (n == u"يعني"_qs || n == u"وهو"_qs || n == u"وهي"_qs || n == u"هو"_qs)) {
        if (n != u"يعني"_qs && !nameLike(i + 1, false))
            return skipAside(i);
        QString gloss;
        const qsizetype next = skipGloss(i, gloss);
        addGloss(gloss);
        return next;
    }
    // "نافع، مولى أبي قتادة": the patron tells which of the men of that name is meant.
    if (m_afterName && m_via.isEmpty() && !route().mentions.isEmpty() && n == u"مولي"_qs &&
        nameLike(i + 1, false)) {
        QList<QStringList> parts;
        const qsizetype next = readName(i + 1, false, parts);
        route().mentions.last().patron = joinForm(parts.first());
        return next;
    }
    if (n == u"واللفظ"_qs || n == u"والفاظهم"_qs || n == u"وهذا"_qs || n == u"فيما"_qs ||
        (n == u"من"_qs && norm(i + 1) == u"اهل"_qs))
        return skipAside(i);
    if (!m_via.isEmpty() && (n == u"يعني"_qs || n == u"وهو"_qs || n == u"وهي"_qs)) {
        m_via.clear();
        return skipAside(i);
    }
    return std::nullopt;
}

void Parser::addGloss(const QString &gloss)
{
    IsnadMention &m = route().mentions.last();
    m.gloss = gloss;
    const QStringList gw = gloss.split(u' ', Qt::SkipEmptyParts);
    if (gw.isEmpty())
        return;
    QStringList base = m.forms.first().split(u' ');
    if (gw.first() == u"ابن"_qs || gw.first() == u"بن"_qs || gw.first() == u"بنت"_qs ||
        (gw.size() == 1 && gw.first().startsWith(u"ال"_qs)))
        m.forms << joinForm(base + gw);
    else
        m.forms << joinForm(gw);
    m.forms.removeDuplicates();
}

// The name a transmission word introduces.
qsizetype Parser::linkAfterVerb(qsizetype i)
{
    const bool strict = strictKey(m_via);
    if (strict && !nameLike(i, false)) {
        m_via.clear();
        ++m_skipped;
        return i + 1;
    }
    QList<QStringList> parts;
    const qsizetype j = readName(i, false, parts);
    if (m_via == u"qala"_qs && wordingNote(j, joinForm(parts.first())))
        return j;
    addMention(i, j, parts, false, false);
    m_via.clear();
    m_skipped = 0;
    return j;
}

// "قال عبد أخبرنا وقال ابن رافع حدثنا": which teacher used which word, not a link. The
// chain resumes after that teacher. nameEnd is the index after the name read.
bool Parser::wordingNote(qsizetype nameEnd, const QString &name)
{
    const qsizetype k = nextWordIndex(nameEnd);
    const bool others = name == u"الاخران"_qs || name == u"الاخرون"_qs || name == u"الباقون"_qs;
    if (!others && !(k >= 0 && verbOf(m_t.at(k).norm).kind == Verb::Intro))
        return false;
    int slot = -1;
    if (others) {
        QHash<int, int> count;
        for (const IsnadMention &m : std::as_const(route().mentions))
            ++count[m.slot];
        for (auto it = count.cbegin(); it != count.cend(); ++it) {
            if (it.value() > 1)
                slot = std::max(slot, it.key());
        }
    } else if (const IsnadMention *m = findMention(name)) {
        slot = m->slot;
    }
    if (slot < 0)
        return false;
    m_nextSlot = slot + 1;
    m_via.clear();
    m_afterName = false;
    return true;
}

// "حدثنا قتيبة وابن رمح": a second teacher in the same place.
std::optional<qsizetype> Parser::parallelName(qsizetype i, const QString &n)
{
    if (!m_afterName || !n.startsWith(u'و') || n.size() <= 2)
        return std::nullopt;
    const bool whole = wawNames().contains(n);
    if (!whole && !nameLike(i, true))
        return std::nullopt;
    QList<QStringList> parts;
    const qsizetype j = readName(i, !whole, parts);
    addMention(i, j, parts, true, !whole);
    m_skipped = 0;
    return j;
}

void Parser::finish()
{
    for (IsnadRoute &r : m_out.routes) {
        std::stable_sort(
            r.mentions.begin(), r.mentions.end(),
            [](const IsnadMention &a, const IsnadMention &b) { return a.slot < b.slot; });
    }
    while (m_out.routes.size() > 1 && m_out.routes.last().mentions.isEmpty() &&
           !m_out.routes.last().reachesProphet)
        m_out.routes.removeLast();
}

} // namespace

int IsnadParse::mentionCount() const
{
    int n = 0;
    for (const IsnadRoute &r : routes)
        n += int(r.mentions.size());
    return n;
}

bool IsnadParse::reachesProphet() const
{
    for (const IsnadRoute &r : routes) {
        if (r.reachesProphet)
            return true;
    }
    return false;
}

IsnadParse splitIsnad(const QString &sanadAr)
{
    return Parser(sanadAr).run();
}
