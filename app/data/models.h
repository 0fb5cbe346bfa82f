/*
 * Defines the plain value structs that carry database results to C++ callers and, for those marked
 * Q_GADGET, to QML. C++ fills the public fields directly, while QML goes through the property list
 * of each gadget and cannot write, since the properties are CONSTANT. Required values are exposed
 * as they stand; optional ones pass through an accessor that turns them into a QVariant. The
 * structs hold no connection and share no state with the database, so a record stays usable after
 * the connection is closed. The free functions at the end turn stored keys into labels and colours
 * for display.
 */
#pragma once

#include "app_export.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// The immutable records that queries hand to the screens. Optional values are
// std::optional in C++ and null QVariants in QML.

namespace detail {
// Tests whether a value is present, not whether it is zero or blank: an optional holding 0 gives a
// QVariant holding 0, and only an empty optional gives an invalid QVariant. QML reads an invalid
// QVariant as undefined, so a strict comparison with null does not match it, while a loose one
// does.
template <typename T> QVariant toVariant(const std::optional<T> &v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}
} // namespace detail

struct APP_EXPORT CollectionInfo
{
    // Q_GADGET ends in a private section, so the public label below the properties is needed even
    // in a struct; without it the fields could not be filled from outside.
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString titleAr MEMBER titleAr CONSTANT)
    Q_PROPERTY(QString authorAr MEMBER authorAr CONSTANT)
    Q_PROPERTY(QVariant authorDeathHijri READ authorDeathHijriVariant CONSTANT)
    Q_PROPERTY(bool hasFullIsnad MEMBER hasFullIsnad CONSTANT)
    Q_PROPERTY(qint64 hadithCount MEMBER hadithCount CONSTANT)
    Q_PROPERTY(qint64 bookCount MEMBER bookCount CONSTANT)
public:
    // The zero initialisers matter because a qint64 without one would be indeterminate in a
    // default-constructed record. QML turns these integers into doubles, which are exact only up
    // to 2^53.
    qint64 id = 0;
    QString titleAr;
    QString authorAr;
    // A number here, unlike the deathHijri of a narrator, which is text.
    std::optional<qint64> authorDeathHijri;
    bool hasFullIsnad = false;
    qint64 hadithCount = 0;
    qint64 bookCount = 0;

    // An optional cannot be used by QML as it is, so its property names this accessor with READ
    // instead of naming the field with MEMBER. A new optional field needs all three parts: the
    // field, the accessor and the property.
    QVariant authorDeathHijriVariant() const { return detail::toVariant(authorDeathHijri); }
};

// The record does not name its collection, so a caller that needs it later must keep the
// collection id it passed to getBooks.
struct APP_EXPORT BookInfo
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(qint64 bookNumber MEMBER bookNumber CONSTANT)
    Q_PROPERTY(QString titleAr MEMBER titleAr CONSTANT)
    Q_PROPERTY(qint64 hadithCount MEMBER hadithCount CONSTANT)
    Q_PROPERTY(QVariant firstHadithNumber READ firstHadithNumberVariant CONSTANT)
    Q_PROPERTY(QVariant lastHadithNumber READ lastHadithNumberVariant CONSTANT)
public:
    qint64 id = 0;
    qint64 bookNumber = 0;
    QString titleAr;
    qint64 hadithCount = 0;
    // Hadith numbers are text, so comparing them as strings puts "10" before "9". Either end of
    // the range can be absent without the other.
    std::optional<QString> firstHadithNumber;
    std::optional<QString> lastHadithNumber;

    QVariant firstHadithNumberVariant() const { return detail::toVariant(firstHadithNumber); }
    QVariant lastHadithNumberVariant() const { return detail::toVariant(lastHadithNumber); }
};

// Carries the titles of its collection and book along with the text, so a list can show a hit
// without looking them up again.
struct APP_EXPORT HadithRecord
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(qint64 collectionId MEMBER collectionId CONSTANT)
    Q_PROPERTY(QString collectionSlug MEMBER collectionSlug CONSTANT)
    Q_PROPERTY(QString collectionTitleAr MEMBER collectionTitleAr CONSTANT)
    Q_PROPERTY(QString bookTitleAr MEMBER bookTitleAr CONSTANT)
    Q_PROPERTY(QString hadithNumber MEMBER hadithNumber CONSTANT)
    Q_PROPERTY(QString sanadAr MEMBER sanadAr CONSTANT)
    Q_PROPERTY(QString matnAr MEMBER matnAr CONSTANT)
    Q_PROPERTY(QVariant primaryCompanionId READ primaryCompanionIdVariant CONSTANT)
    Q_PROPERTY(QVariant primaryCompanionNameAr READ primaryCompanionNameArVariant CONSTANT)
    Q_PROPERTY(QVariant sourceCitationAr READ sourceCitationArVariant CONSTANT)
    Q_PROPERTY(QVariant linkedSahihHadithId READ linkedSahihHadithIdVariant CONSTANT)
    Q_PROPERTY(QString formattedReference READ formattedReference CONSTANT)
public:
    qint64 id = 0;
    qint64 collectionId = 0;
    QString collectionSlug;
    QString collectionTitleAr;
    QString bookTitleAr;
    // Text, like the number that getHadithByCollectionAndNumber takes; getHadithById takes the
    // integer id instead.
    QString hadithNumber;
    QString sanadAr;
    QString matnAr;
    // The id and the name below are separate optionals, and nothing here ties them together, so
    // test each one before using it.
    std::optional<qint64> primaryCompanionId;
    std::optional<QString> primaryCompanionNameAr;
    std::optional<QString> sourceCitationAr;
    std::optional<qint64> linkedSahihHadithId;

    // "<collection> — حديث رقم <number> (<book>)", the citation that goes with a copy.
    QString formattedReference() const;

    QVariant primaryCompanionIdVariant() const { return detail::toVariant(primaryCompanionId); }
    QVariant primaryCompanionNameArVariant() const
    {
        return detail::toVariant(primaryCompanionNameAr);
    }
    QVariant sourceCitationArVariant() const { return detail::toVariant(sourceCitationAr); }
    QVariant linkedSahihHadithIdVariant() const { return detail::toVariant(linkedSahihHadithId); }
};

// The cached short form of one narrator, loaded for all narrators at open.
struct APP_EXPORT NarratorSummary
{
    // The narrator's id is not stored here: openAtPath uses it as the hash key. With no Q_GADGET,
    // QML cannot read these fields by name.
    QString displayNameAr;
    std::optional<QString> tabaqaAr;
    std::optional<QString> deathHijri;
    QString gradeTier;
};

struct APP_EXPORT NarratorRecord
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString nameAr MEMBER nameAr CONSTANT)
    Q_PROPERTY(QString displayNameAr MEMBER displayNameAr CONSTANT)
    Q_PROPERTY(QVariant shuhraAr READ shuhraArVariant CONSTANT)
    Q_PROPERTY(QVariant kunyaAr READ kunyaArVariant CONSTANT)
    Q_PROPERTY(QVariant nasabAr READ nasabArVariant CONSTANT)
    Q_PROPERTY(QVariant laqabAr READ laqabArVariant CONSTANT)
    Q_PROPERTY(QVariant tabaqaAr READ tabaqaArVariant CONSTANT)
    Q_PROPERTY(QVariant birthHijri READ birthHijriVariant CONSTANT)
    Q_PROPERTY(QVariant deathHijri READ deathHijriVariant CONSTANT)
    Q_PROPERTY(QVariant cityAr READ cityArVariant CONSTANT)
    Q_PROPERTY(QVariant gradeAr READ gradeArVariant CONSTANT)
    Q_PROPERTY(QString gradeTier MEMBER gradeTier CONSTANT)
    Q_PROPERTY(QVariant bioAr READ bioArVariant CONSTANT)
    Q_PROPERTY(qint64 hadithCountTotal MEMBER hadithCountTotal CONSTANT)
    Q_PROPERTY(qint64 hadithCountBukhari MEMBER hadithCountBukhari CONSTANT)
    Q_PROPERTY(qint64 hadithCountMuslim MEMBER hadithCountMuslim CONSTANT)
    Q_PROPERTY(qint64 hadithCountRiyad MEMBER hadithCountRiyad CONSTANT)
public:
    qint64 id = 0;
    QString nameAr;
    QString displayNameAr;
    std::optional<QString> shuhraAr;
    std::optional<QString> kunyaAr;
    std::optional<QString> nasabAr;
    std::optional<QString> laqabAr;
    std::optional<QString> tabaqaAr;
    // Both years are text, so they cannot be sorted or subtracted as numbers without parsing.
    std::optional<QString> birthHijri;
    std::optional<QString> deathHijri;
    std::optional<QString> cityAr;
    std::optional<QString> gradeAr;
    // A key for gradeTierLabelAr and gradeTierColor, while gradeAr above is separate text that may
    // be absent.
    QString gradeTier;
    std::optional<QString> bioAr;
    // The four counts are independent values; nothing here makes the total equal the sum of the
    // other three.
    qint64 hadithCountTotal = 0;
    qint64 hadithCountBukhari = 0;
    qint64 hadithCountMuslim = 0;
    qint64 hadithCountRiyad = 0;

    QVariant shuhraArVariant() const { return detail::toVariant(shuhraAr); }
    QVariant kunyaArVariant() const { return detail::toVariant(kunyaAr); }
    QVariant nasabArVariant() const { return detail::toVariant(nasabAr); }
    QVariant laqabArVariant() const { return detail::toVariant(laqabAr); }
    QVariant tabaqaArVariant() const { return detail::toVariant(tabaqaAr); }
    QVariant birthHijriVariant() const { return detail::toVariant(birthHijri); }
    QVariant deathHijriVariant() const { return detail::toVariant(deathHijri); }
    QVariant cityArVariant() const { return detail::toVariant(cityAr); }
    QVariant gradeArVariant() const { return detail::toVariant(gradeAr); }
    QVariant bioArVariant() const { return detail::toVariant(bioAr); }
};

// Serves both getNarratorTeachers and getNarratorStudents and does not record the direction, so
// the caller must remember which list it asked for.
struct APP_EXPORT NarratorRelation
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString displayNameAr MEMBER displayNameAr CONSTANT)
    Q_PROPERTY(qint64 occurrenceCount MEMBER occurrenceCount CONSTANT)
public:
    qint64 id = 0;
    QString displayNameAr;
    qint64 occurrenceCount = 0;
};

struct APP_EXPORT IsnadTreeNode
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QVariant nid READ nidVariant CONSTANT)
    Q_PROPERTY(QString lbl MEMBER lbl CONSTANT)
    Q_PROPERTY(QString t MEMBER t CONSTANT)
    Q_PROPERTY(qint64 l MEMBER l CONSTANT)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(double y MEMBER y CONSTANT)
public:
    QString id;
    // A node can lack this value, and 0 still counts as present.
    std::optional<qint64> nid;
    QString lbl;
    QString t;
    qint64 l = 0;
    double x = 0;
    double y = 0;

    QVariant nidVariant() const { return detail::toVariant(nid); }
};

struct APP_EXPORT IsnadTreeEdge
{
    Q_GADGET
    Q_PROPERTY(QString f MEMBER f CONSTANT)
    Q_PROPERTY(QString t MEMBER t CONSTANT)
    Q_PROPERTY(QString r MEMBER r CONSTANT)
public:
    QString f;
    QString t;
    QString r;
};

// Declared after the node and edge structs because its lists hold them by value and its properties
// need their complete types.
struct APP_EXPORT IsnadTree
{
    Q_GADGET
    Q_PROPERTY(qint64 hadithId MEMBER hadithId CONSTANT)
    Q_PROPERTY(qint64 nodeCount MEMBER nodeCount CONSTANT)
    Q_PROPERTY(qint64 chainCount MEMBER chainCount CONSTANT)
    Q_PROPERTY(qint64 maxDepth MEMBER maxDepth CONSTANT)
    Q_PROPERTY(QList<IsnadTreeNode> nodes MEMBER nodes CONSTANT)
    Q_PROPERTY(QList<IsnadTreeEdge> edges MEMBER edges CONSTANT)
public:
    qint64 hadithId = 0;
    // Kept apart from the list below; nothing here keeps it equal to nodes.size().
    qint64 nodeCount = 0;
    qint64 chainCount = 0;
    qint64 maxDepth = 0;
    // QList is implicitly shared, so copying a tree shares both buffers until one copy is
    // modified.
    QList<IsnadTreeNode> nodes;
    QList<IsnadTreeEdge> edges;
};

struct APP_EXPORT DictionaryInfo
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString titleAr MEMBER titleAr CONSTANT)
    Q_PROPERTY(QString authorAr MEMBER authorAr CONSTANT)
    Q_PROPERTY(QVariant authorDeathHijri READ authorDeathHijriVariant CONSTANT)
    Q_PROPERTY(QString descriptionAr MEMBER descriptionAr CONSTANT)
    Q_PROPERTY(qint64 entryCount MEMBER entryCount CONSTANT)
public:
    qint64 id = 0;
    QString slug;
    QString titleAr;
    QString authorAr;
    std::optional<qint64> authorDeathHijri;
    QString descriptionAr;
    qint64 entryCount = 0;

    QVariant authorDeathHijriVariant() const { return detail::toVariant(authorDeathHijri); }
};

// Names its dictionary by slug and title only. The lexicon queries filter by integer id, so going
// from an entry to such a query means finding the DictionaryInfo with the same slug.
struct APP_EXPORT DictionaryEntry
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString dictionarySlug MEMBER dictionarySlug CONSTANT)
    Q_PROPERTY(QString dictionaryTitleAr MEMBER dictionaryTitleAr CONSTANT)
    Q_PROPERTY(QString letterAr MEMBER letterAr CONSTANT)
    Q_PROPERTY(QString headwordAr MEMBER headwordAr CONSTANT)
    Q_PROPERTY(QVariant rootAr READ rootArVariant CONSTANT)
    Q_PROPERTY(QString definitionAr MEMBER definitionAr CONSTANT)
public:
    qint64 id = 0;
    QString dictionarySlug;
    QString dictionaryTitleAr;
    QString letterAr;
    QString headwordAr;
    std::optional<QString> rootAr;
    QString definitionAr;

    QVariant rootArVariant() const { return detail::toVariant(rootAr); }
};

// Does not say whether the count covers one dictionary or all of them; that depends on the id
// passed to getDictionaryLetters.
struct APP_EXPORT DictionaryLetterCount
{
    Q_GADGET
    Q_PROPERTY(QString letterAr MEMBER letterAr CONSTANT)
    Q_PROPERTY(qint64 count MEMBER count CONSTANT)
public:
    QString letterAr;
    qint64 count = 0;
};

// Grade tiers: exact, case-sensitive keys; anything else is undetermined.
APP_EXPORT QString gradeTierLabelAr(const QString &tier);
// Expects the gradeTier key, not the gradeAr text, which would fall under undetermined unless it
// happened to equal a key.
APP_EXPORT QColor gradeTierColor(const QString &tier);

// Catalogue codes to Arabic labels; an unknown code comes back unchanged.
APP_EXPORT QString catalogLanguageLabelAr(const QString &code);
// As an unknown key is returned as it came, a caller can notice a missing label only by comparing
// the result with its input.
APP_EXPORT QString catalogCategoryLabelAr(const QString &key);
