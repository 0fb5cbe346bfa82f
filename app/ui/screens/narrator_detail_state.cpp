/*
 * Prepares the narrator page and the isnad tree page for QML. Setting a narrator reads the
 * teachers, the students and the hadiths, and later filter choices read only the hadiths again.
 * The tree page resolves a linked hadith first and takes both the tree and the title from it. The
 * label and chip methods compute their texts from the stored records on each call. Database errors
 * are passed on through failed(), and the change signals still follow.
 */
#include "narrator_detail_state.h"

#include "core/collections.h"
#include "data/ornath_db.h"
#include "ui/screens/sanad_screen_state.h"

void NarratorDetailState::setDatabase(OrnathDatabase *database)
{
    if (m_database == database)
        return;
    m_database = database;
    // A narrator set before the database has no lists yet, so it is set again to read them; this
    // also resets the filter.
    if (m_narrator)
        setNarrator(QVariant::fromValue(*m_narrator));
    else
        emit narratorChanged();
}

QVariant NarratorDetailState::narrator() const
{
    return m_narrator ? QVariant::fromValue(*m_narrator) : QVariant();
}

void NarratorDetailState::setNarrator(const QVariant &narrator)
{
    // A value of another type is ignored and the present narrator stays.
    if (!narrator.canConvert<NarratorRecord>())
        return;
    m_narrator = narrator.value<NarratorRecord>();
    // The filter was chosen for the previous narrator, and the new one may have no hadiths in that
    // collection.
    m_filter.reset();
    m_teachers.clear();
    m_students.clear();
    if (m_database) {
        try {
            // If this read throws, the students are not read either and both lists stay empty; the
            // hadiths are still tried below.
            m_teachers = m_database->getNarratorTeachers(m_narrator->id);
            m_students = m_database->getNarratorStudents(m_narrator->id);
        } catch (const std::exception &e) {
            emit failed(QString::fromUtf8(e.what()));
        }
    }
    emit narratorChanged();
    _loadHadiths();
}

QVariantList NarratorDetailState::bioFields() const
{
    QVariantList out;
    if (!m_narrator)
        return out;
    const NarratorRecord &n = *m_narrator;
    // Pairs each label with a pointer to its optional field, so one loop handles them all without
    // copying the strings. The pointers lead into m_narrator, which does not change during the
    // loop.
    const std::pair<const char16_t *, const std::optional<QString> *> fields[] = {
        {u"الشهرة", &n.shuhraAr},   {u"الكنية", &n.kunyaAr},  {u"النسب", &n.nasabAr},
        {u"اللقب", &n.laqabAr},     {u"الطبقة", &n.tabaqaAr}, {u"المولد", &n.birthHijri},
        {u"الوفاة", &n.deathHijri}, {u"البلد", &n.cityAr},
    };
    for (const auto &[label, value] : fields) {
        // The first star reaches the optional and the second its text. Only absent fields are
        // skipped. The HTML variant is escaped, so a "<" in the data shows as a character and does
        // not start a tag.
        if (*value)
            out.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf16(label)},
                                   {QStringLiteral("value"), **value},
                                   {QStringLiteral("valueHtml"), (*value)->toHtmlEscaped()}});
    }
    return out;
}

QString NarratorDetailState::aboutText() const
{
    if (!m_narrator)
        return {};
    // Falls back from the biography to the grade and then to an empty text. Only an absent
    // biography triggers this, not one that is present but empty.
    return m_narrator->bioAr.value_or(m_narrator->gradeAr.value_or(QString()));
}

QStringList NarratorDetailState::countTexts() const
{
    if (!m_narrator)
        return {};
    const NarratorRecord &n = *m_narrator;
    return {QStringLiteral("المجموع: %1").arg(n.hadithCountTotal),
            QStringLiteral("البخاري: %1").arg(n.hadithCountBukhari),
            QStringLiteral("مسلم: %1").arg(n.hadithCountMuslim),
            QStringLiteral("رياض الصالحين: %1").arg(n.hadithCountRiyad)};
}

// Shows the leading relations in the order given. first() must not be asked for more than the list
// holds, hence the minimum with its size.
QVariantList NarratorDetailState::chips(const QList<NarratorRelation> &relations)
{
    QVariantList out;
    for (const NarratorRelation &r :
         relations.first(std::min<qsizetype>(kShownRelations, relations.size()))) {
        out.append(
            QVariantMap{{QStringLiteral("id"), r.id},
                        {QStringLiteral("text"),
                         QStringLiteral("%1 (%2)").arg(r.displayNameAr).arg(r.occurrenceCount)}});
    }
    return out;
}

QVariantList NarratorDetailState::filterChips() const
{
    QVariantList out;
    if (!m_narrator)
        return out;
    const NarratorRecord &n = *m_narrator;
    auto chip = [&](const QString &name, qint64 count, int collection) {
        out.append(
            QVariantMap{{QStringLiteral("label"), QStringLiteral("%1 (%2)").arg(name).arg(count)},
                        {QStringLiteral("collection"), collection},
                        {QStringLiteral("selected"), collectionFilter() == collection}});
    };
    // The chip for everything is offered even at a count of zero, and its 0 stands for no filter;
    // a collection without hadiths gets no chip.
    chip(QStringLiteral("الكل"), n.hadithCountTotal, 0);
    if (n.hadithCountBukhari > 0)
        chip(QStringLiteral("البخاري"), n.hadithCountBukhari, Collection::Bukhari);
    if (n.hadithCountMuslim > 0)
        chip(QStringLiteral("مسلم"), n.hadithCountMuslim, Collection::Muslim);
    if (n.hadithCountRiyad > 0)
        chip(QStringLiteral("رياض الصالحين"), n.hadithCountRiyad, Collection::Riyad);
    return out;
}

void NarratorDetailState::selectFilter(int collectionId)
{
    // An id that isCollection refuses clears the filter, so the hadiths of all collections are
    // read.
    m_filter = Collections::isCollection(collectionId) ? std::optional<qint64>(collectionId)
                                                       : std::nullopt;
    _loadHadiths();
}

void NarratorDetailState::_loadHadiths()
{
    if (m_database && m_narrator) {
        try {
            m_hadiths.setHadiths(m_database->getNarratorHadiths(m_narrator->id, m_filter));
        } catch (const std::exception &e) {
            emit failed(QString::fromUtf8(e.what()));
        }
    }
    // Sent even when nothing was read, because the selected chip follows from m_filter, which the
    // callers have already changed.
    emit filterChanged();
}

QVariant NarratorDetailState::narratorById(qint64 id) const
{
    return lookUpNarrator(m_database, id);
}

void IsnadTreeScreenState::setDatabase(OrnathDatabase *database)
{
    if (m_database == database)
        return;
    m_database = database;
    reload();
}

void IsnadTreeScreenState::setHadith(const QVariant &hadith)
{
    m_hadith = hadith.value<HadithRecord>();
    reload();
}

// Reads the tree and the title again from the current hadith and database.
void IsnadTreeScreenState::reload()
{
    m_tree.reset();
    m_title.clear();
    // A linked hadith lends its tree: with id 12 linked to 7, the tree of 7 is read; without a
    // link it is that of 12.
    const qint64 target = m_hadith.linkedSahihHadithId.value_or(m_hadith.id);
    // Starts as the hadith itself, so the title still has a source when the linked row is missing
    // or cannot be read.
    HadithRecord titled = m_hadith;
    if (m_database) {
        try {
            if (m_hadith.linkedSahihHadithId) {
                if (auto linked = m_database->getHadithById(target))
                    titled = *linked;
            }
            m_tree = m_database->getIsnadTree(target);
        } catch (const std::exception &e) {
            emit failed(QString::fromUtf8(e.what()));
        }
    }
    // Built outside the try block, so the page has a title even without a database or a tree.
    m_title = QStringLiteral("شجرة السند — ") + titled.collectionTitleAr + QStringLiteral(" #") +
              titled.hadithNumber;
    // Sent whether or not a tree was found; tree() is invalid and hintText() empty when there is
    // none.
    emit loaded();
}

QVariant IsnadTreeScreenState::tree() const
{
    return m_tree ? QVariant::fromValue(*m_tree) : QVariant();
}

QString IsnadTreeScreenState::hintText() const
{
    if (!m_tree)
        return {};
    return QStringLiteral("اضغط على أي راوٍ لعرض ترجمته وأحاديثه • عدد الطرق: %1 • عدد الرواة "
                          "والعقد: %2")
        .arg(m_tree->chainCount)
        .arg(m_tree->nodeCount);
}

QVariant IsnadTreeScreenState::narratorById(qint64 id) const
{
    return lookUpNarrator(m_database, id);
}
