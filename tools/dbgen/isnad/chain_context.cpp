/*
 * Completes the routes of a parsed sanad with men its own words leave out: a tail shared with a
 * joining route, a tail taken from the riwaya before, or a man found in the matn. joinSharedTails
 * and appendNarrative change only the parse, so they belong before linking. settleLinks and
 * borrowReferredTail work on parse and ids together and keep ids[r][i] the reading of mention i in
 * route r. Added men get slots that continue the target route, since equal slots mean men side by
 * side.
 */
#include "isnad/chain_context.h"

#include "isnad/isnad_words.h"
#include "isnad/narrator_link.h"

#include "core/arabic_norm.h"

#include <QSet>

#include <algorithm>

namespace {

// Routes are matched by this form, not by the raw text. Two mentions without forms both give an
// empty string and so compare equal.
QString firstForm(const IsnadMention &m)
{
    return m.forms.isEmpty() ? QString() : m.forms.first();
}

// Id 0 is an unlinked mention; it is answered here without asking the linker for a narrator.
bool isCompanion(const NarratorLinker &linker, qint64 id)
{
    return id != 0 && linker.narrator(id).gradeTier == QLatin1String("sahabi");
}

bool isYoungCompanion(const NarratorLinker &linker, qint64 id)
{
    const QString &bio = linker.narrator(id).bioAr;
    return bio.contains(QStringLiteral("رؤية")) || bio.contains(QStringLiteral("صحابي صغير"));
}

// The name that begins at words[at]: an ism or a kunya with its nasab ("عبد الله بن مسعود",
// "أبا سعيد الخدري"); empty when none does.
QStringList nameAt(const QStringList &words, qsizetype at)
{
    static const QSet<QString> heads{u"ابو"_qs, u"ابي"_qs, u"ابا"_qs, u"ام"_qs,
                                     u"عبد"_qs, u"ابن"_qs, u"ذو"_qs,  u"ذي"_qs};
    static const QSet<QString> links{u"بن"_qs, u"بنت"_qs, u"ابن"_qs};
    // Words are taken one after another with none skipped, so name.size() is also the distance to
    // the word after the name; callers look for a verb there.
    QStringList name;
    qsizetype j = at;
    if (j >= words.size())
        return {};
    name << words.at(j++);
    // عبد takes a second word like the other heads but is no kunya, so the nisba step below does
    // not add an "ال" word after "عبد الله".
    const bool kunya = heads.contains(name.first()) && name.first() != u"عبد"_qs;
    if (heads.contains(name.last()) && j < words.size())
        name << words.at(j++);
    // Each turn takes a link and the word after it: "عبد الله بن مسعود" enters with j on بن and
    // leaves with four words. A link that ends the text is left out, because j + 1 must still be a
    // word.
    while (j + 1 < words.size() && links.contains(words.at(j))) {
        name << words.at(j) << words.at(j + 1);
        j += 2;
        if (heads.contains(name.last()) && j < words.size())
            name << words.at(j++);
    }
    // "أبا سعيد الخدري": a kunya's nisba.
    if (kunya && j < words.size() && words.at(j).startsWith(u"ال"_qs) && words.at(j).size() > 4 &&
        words.at(j) != u"الله"_qs)
        name << words.at(j);
    static const QSet<QString> notNames{u"رسول"_qs, u"النبي"_qs, u"نبي"_qs, u"الله"_qs, u"لنا"_qs,
                                        u"لي"_qs,   u"له"_qs,    u"قال"_qs, u"قالت"_qs, u"عن"_qs};
    if (notNames.contains(name.first()) || name.first().size() < 2)
        return {};
    return name;
}

// The name after an opening at words[at], or empty.
QStringList namedAfterOpening(const QStringList &words, qsizetype at)
{
    if (at >= words.size())
        return {};
    if (isnad_words::narrativeToWords().contains(words.at(at))) {
        // "قلت لعائشة": the name carries the ل.
        if (at + 1 >= words.size() || !words.at(at + 1).startsWith(QChar(0x0644)) ||
            words.at(at + 1).size() < 3)
            return {};
        QStringList rest = words.mid(at + 1, 8);
        rest[0] = rest.at(0).mid(1);
        return nameAt(rest, 0);
    }
    // An opening that matches but leads to no name does not end the search; a later one may still
    // fit. Near the end of words mid() returns fewer words than the opening has, so the comparison
    // simply fails.
    for (const QStringList &opening : isnad_words::narrativeOpenings()) {
        if (words.mid(at, opening.size()) != opening)
            continue;
        const qsizetype from = at + opening.size();
        QStringList name = nameAt(words, from);
        if (name.isEmpty())
            continue;
        // "أن عائشة قالت": an opening أن stands only before a verb of telling.
        if (opening == QStringList{u"ان"_qs} &&
            !isnad_words::narrativeAnnaVerbs().contains(words.value(from + name.size())))
            continue;
        return name;
    }
    return {};
}

} // namespace

// The length counts characters before normalisation, so the last word may be cut short. Reducing
// tokens to letters takes the comma off "أسماء،", which the word lookups need.
QStringList openingWords(const QString &matn, qsizetype length)
{
    QStringList words;
    for (const QString &w : normalizeArabic(matn.left(length)).split(QLatin1Char(' '))) {
        QString letters;
        for (const QChar c : w)
            if (c.isLetter())
                letters.append(c);
        if (!letters.isEmpty())
            words.append(letters);
    }
    return words;
}

void joinSharedTails(IsnadParse &parse)
{
    // Holds the joining routes met so far and the routes already completed. The walk back stops at
    // the first of them, so a tail does not pass over an earlier join.
    QSet<qsizetype> closed;
    for (qsizetype r = 1; r < parse.routes.size(); ++r) {
        const IsnadRoute &joining = parse.routes.at(r);
        if (!joining.joinsEarlier || joining.joinSlot < 0)
            continue;
        closed.insert(r);
        QList<qsizetype> tail;
        for (qsizetype i = 0; i < joining.mentions.size(); ++i)
            if (joining.mentions.at(i).slot >= joining.joinSlot && !joining.mentions.at(i).borrowed)
                tail.append(i);
        if (tail.isEmpty())
            continue;
        const QString joinName = firstForm(joining.mentions.at(tail.first()));
        for (qsizetype q = r - 1; q >= 0; --q) {
            IsnadRoute &open = parse.routes[q];
            // Stops instead of skipping: the tail goes only to the unbroken run of open routes
            // directly before the joining one.
            if (closed.contains(q) || open.reachesProphet || open.mentions.isEmpty())
                break;
            // A route that names the man already carries its own tail.
            const bool hasIt =
                std::any_of(open.mentions.cbegin(), open.mentions.cend(),
                            [&](const IsnadMention &m) { return firstForm(m) == joinName; });
            if (hasIt)
                break;
            // Slots are shifted as a block, so men side by side in the tail stay so in the copy.
            // With the open route ending on slot 1 and a tail on slots 3, 3, 4, base is 2 and from
            // is 3, which gives 2, 2, 3.
            const int base = open.mentions.last().slot + 1;
            const int from = joining.mentions.at(tail.first()).slot;
            for (qsizetype i : std::as_const(tail)) {
                IsnadMention copy = joining.mentions.at(i);
                copy.borrowed = true;
                copy.sourceRoute = int(r);
                copy.sourceMention = int(i);
                copy.slot = base + (copy.slot - from);
                open.mentions.append(copy);
            }
            open.reachesProphet = joining.reachesProphet;
            closed.insert(q);
        }
    }
}

std::optional<IsnadMention> narrativeMention(const QString &matnOpening)
{
    const QStringList words = openingWords(matnOpening, 240);
    // Three readings are tried in turn: an opening at the first word, a bare name followed at once
    // by a verb of telling, and an opening after a lead word.
    QStringList name = namedAfterOpening(words, 0);
    // "أسماء، قالت": a sanad that ends on "عن" leaves its last man to the matn.
    if (name.isEmpty()) {
        name = nameAt(words, 0);
        if (!isnad_words::narrativeAnnaVerbs().contains(words.value(name.size())))
            name.clear();
    }
    if (name.isEmpty() && !words.isEmpty() && isnad_words::narrativeLeads().contains(words.first()))
        name = namedAfterOpening(words, 1);
    if (name.isEmpty())
        return std::nullopt;
    // The name goes through splitIsnad as the sanad does, so the mention gets forms that can be
    // compared with those of the chain. Anything but exactly one man in one route is discarded.
    const IsnadParse p = splitIsnad(QStringLiteral("عن ") + name.join(QLatin1Char(' ')));
    if (p.routes.size() != 1 || p.routes.first().mentions.size() != 1)
        return std::nullopt;
    IsnadMention m = p.routes.first().mentions.first();
    if (m.unnamed || !m.relation.isEmpty())
        return std::nullopt;
    m.narrative = true;
    return m;
}

void appendNarrative(IsnadParse &parse, const IsnadMention &mention)
{
    if (parse.routes.isEmpty() || parse.routes.last().mentions.isEmpty() || parse.reachesProphet())
        return;
    const IsnadMention &last = parse.routes.last().mentions.last();
    if (last.praised || firstForm(last) == firstForm(mention))
        return;
    // A copy of the name, because appending to a route below may move the mention that last refers
    // to.
    const QString lastName = firstForm(last);
    for (IsnadRoute &route : parse.routes) {
        if (route.mentions.isEmpty() || firstForm(route.mentions.last()) != lastName)
            continue;
        IsnadMention m = mention;
        m.slot = route.mentions.last().slot + 1;
        route.mentions.append(m);
    }
}

int settleLinks(IsnadParse &parse, QList<QList<qint64>> &ids, const NarratorLinker &linker)
{
    int dropped = 0;
    for (qsizetype r = 0; r < parse.routes.size() && r < ids.size(); ++r) {
        IsnadRoute &route = parse.routes[r];
        QList<qint64> &rid = ids[r];
        qsizetype i = route.mentions.size() - 1;
        if (i < 1 || i >= rid.size())
            continue;
        const qint64 told = rid.at(i);
        const qint64 teller = rid.at(i - 1);
        const IsnadMention &m = route.mentions.at(i);
        // "عن عائشة أن حمزة الأسلمي سأل": once the chain has reached a companion, the man
        // "أن" brings in alone is the one the report tells of, not a link, unless he is said
        // to have told it ("أخبره"), al-Kashif names him among the teller's teachers, or the
        // teller is a young companion who heard the elder ones ("لها رؤية", "صحابي صغير").
        const bool toldOf = m.via == QLatin1String("anna") && !m.borrowed && !m.tells &&
                            route.mentions.at(i - 1).slot != m.slot &&
                            isCompanion(linker, teller) && !isYoungCompanion(linker, teller) &&
                            teller != told && !linker.listed(teller, told);
        if (!m.narrative && !toldOf)
            continue;
        // A narrative man stays only if he is linked to a companion and the man before him is not
        // one; unlinked, he has id 0 and goes too. Mention and id are removed together to keep the
        // lists parallel.
        if (toldOf || !isCompanion(linker, told) || isCompanion(linker, teller) || teller == told) {
            route.mentions.removeLast();
            rid.removeLast();
            ++dropped;
        }
    }
    // A copied tail and the route it was copied from read as one.
    for (qsizetype r = 0; r < parse.routes.size() && r < ids.size(); ++r) {
        for (qsizetype i = 0; i < parse.routes.at(r).mentions.size() && i < ids.at(r).size(); ++i) {
            const IsnadMention &m = parse.routes.at(r).mentions.at(i);
            // This runs after the drops, so a source index may now lie past the end of its route;
            // the size test skips such a copy.
            if (m.sourceRoute < 0 || m.sourceRoute >= ids.size() ||
                m.sourceMention >= ids.at(m.sourceRoute).size())
                continue;
            qint64 &source = ids[m.sourceRoute][m.sourceMention];
            // The original's reading wins when it has one: original 12 and copy 57 give 12 for
            // both. With an unlinked original, 0 and 57 give 57 for both.
            if (source != 0)
                ids[r][i] = source;
            else
                source = ids.at(r).at(i);
        }
    }
    return dropped;
}

bool borrowReferredTail(IsnadParse &parse, QList<QList<qint64>> &ids, int collectionId,
                        const IsnadParse &referred, const QList<QList<qint64>> &referredIds,
                        const NarratorLinker &linker)
{
    if (!(parse.backRefs & (IsnadParse::ThisIsnad | IsnadParse::HisIsnad | IsnadParse::Like)) ||
        parse.routes.isEmpty() || parse.reachesProphet())
        return false;
    const qsizetype lastRoute = parse.routes.size() - 1;
    const IsnadRoute &route = parse.routes.at(lastRoute);
    if (route.mentions.isEmpty() || lastRoute >= ids.size() ||
        ids.at(lastRoute).size() != route.mentions.size())
        return false;
    const IsnadMention anchor = route.mentions.last();
    const qint64 anchorId = ids.at(lastRoute).last();
    // An anchor with id 0 passes, because an unlinked last man can still be recognised through
    // mayBe below.
    if (anchor.narrative || anchor.unnamed || !anchor.relation.isEmpty() ||
        isCompanion(linker, anchorId))
        return false;
    // The man in the riwaya referred to, the deepest first.
    qsizetype foundRoute = -1;
    qsizetype foundAt = -1;
    // Within a route the search runs from the far end back, and the first route with a match
    // decides, even if a later one would match deeper.
    for (qsizetype p = 0; p < referred.routes.size() && p < referredIds.size() && foundRoute < 0;
         ++p) {
        const QList<qint64> &pid = referredIds.at(p);
        for (qsizetype k = std::min(pid.size(), referred.routes.at(p).mentions.size()) - 1; k >= 0;
             --k) {
            const qint64 id = pid.at(k);
            if (id != 0 && (id == anchorId || linker.mayBe(anchor, id, collectionId))) {
                foundRoute = p;
                foundAt = k;
                break;
            }
        }
    }
    if (foundRoute < 0)
        return false;
    const IsnadRoute &source = referred.routes.at(foundRoute);
    const QList<qint64> &sourceIds = referredIds.at(foundRoute);
    const qint64 man = sourceIds.at(foundAt);
    const QString anchorName = firstForm(anchor);
    bool borrowed = false;
    for (qsizetype r = 0; r < parse.routes.size() && r < ids.size(); ++r) {
        IsnadRoute &target = parse.routes[r];
        if (target.mentions.isEmpty() || firstForm(target.mentions.last()) != anchorName ||
            ids.at(r).size() != target.mentions.size())
            continue;
        // The reading is set even when no tail follows him, so ids can change although the
        // function returns false.
        ids[r].last() = man;
        const int base = target.mentions.last().slot + 1;
        int from = -1;
        // from is the first slot beyond the man's own. If he stands on slot 3, with 4, 4, 5 after
        // him, and the target ends on 1, base is 2 and the copies land on 2, 2, 3. With nobody
        // beyond him the next loop copies nothing.
        for (qsizetype k = foundAt + 1; k < source.mentions.size() && from < 0; ++k)
            if (source.mentions.at(k).slot != source.mentions.at(foundAt).slot)
                from = source.mentions.at(k).slot;
        for (qsizetype k = foundAt + 1; k < source.mentions.size() && k < sourceIds.size(); ++k) {
            if (source.mentions.at(k).slot == source.mentions.at(foundAt).slot)
                continue; // a man beside him, not after him
            IsnadMention copy = source.mentions.at(k);
            copy.borrowed = true;
            copy.narrative = false;
            // The indexes would point into the other riwaya's parse, so they are cleared.
            // collectRoute also tells these copies from joined ones by the -1.
            copy.sourceRoute = -1;
            copy.sourceMention = -1;
            copy.slot = base + (copy.slot - from);
            target.mentions.append(copy);
            ids[r].append(sourceIds.at(k));
            borrowed = true;
        }
        target.reachesProphet = source.reachesProphet;
    }
    return borrowed;
}
