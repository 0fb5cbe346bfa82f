/*
 * Makes display text and colours out of record fields and string keys. The two grade functions
 * share the kTiers table, so a tier's label and colour stay together, while the two catalogue
 * functions pass their own tables to lookup. Unknown keys differ: a tier gets a fixed label and
 * grey, but a language or category code comes back unchanged.
 */
#include "models.h"

#include <array>
#include <utility>

QString HadithRecord::formattedReference() const
{
    return collectionTitleAr + QStringLiteral(" — حديث رقم ") + hadithNumber +
           QStringLiteral(" (") + bookTitleAr + QStringLiteral(")");
}

namespace {

struct Tier
{
    const char16_t *key;
    const char16_t *label;
    QRgb color;
};

// Colours are 0xAARRGGBB; the leading FF makes each one opaque.
constexpr std::array<Tier, 6> kTiers{{
    {u"prophet", u"النبي ﷺ", 0xFF0D4F3C},
    {u"compiler", u"المصنف", 0xFF1F4E78},
    {u"sahabi", u"صحابي", 0xFF7C3AED},
    {u"thiqah", u"ثقة", 0xFF15803D},
    {u"saduq", u"صدوق", 0xFFD97706},
    {u"weak", u"ضعيف", 0xFFDC2626},
}};

// The match is exact, including case. The pointer leads into the constant table and stays valid;
// null means no such tier.
const Tier *findTier(const QString &key)
{
    for (const Tier &t : kTiers) {
        if (key == QStringView(t.key))
            return &t;
    }
    return nullptr;
}

// Tries the pairs in order, so the first match wins.
QString lookup(const QString &key,
               std::initializer_list<std::pair<const char16_t *, const char16_t *>> table)
{
    for (const auto &[k, label] : table) {
        if (key == QStringView(k))
            return QString::fromUtf16(label);
    }
    return key;
}

} // namespace

QString gradeTierLabelAr(const QString &tier)
{
    const Tier *t = findTier(tier);
    return t ? QString::fromUtf16(t->label) : QStringLiteral("غير محدد");
}

QColor gradeTierColor(const QString &tier)
{
    const Tier *t = findTier(tier);
    return QColor::fromRgba(t ? t->color : 0xFF6B7280);
}

QString catalogLanguageLabelAr(const QString &code)
{
    return lookup(code, {{u"ar", u"العربية"},
                         {u"fr", u"الفرنسية"},
                         {u"en", u"الإنجليزية"},
                         {u"ar-fr", u"عربي / فرنسي"},
                         {u"ar-en", u"عربي / إنجليزي"},
                         {u"multilingual", u"متعدد اللغات"}});
}

QString catalogCategoryLabelAr(const QString &key)
{
    return lookup(key, {{u"hadith_collection", u"متون الحديث"},
                        {u"sharh", u"الشروح"},
                        {u"sira", u"السيرة والشمائل"},
                        {u"translation", u"التراجم"},
                        {u"rijal", u"علم الرجال"},
                        {u"mustalah", u"مصطلح الحديث"}});
}
