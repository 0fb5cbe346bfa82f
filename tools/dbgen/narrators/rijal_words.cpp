/*
 * Holds the Arabic vocabulary for reading the entries of the two books: verdicts with their
 * levels, signs of companionship, dates, places, and the words that open, join or end a name. Each
 * table is a function-local static, built on the first call and kept until the program ends, so it
 * is ready whichever source file asks first; callers share it through a constant reference. Words
 * to be looked up are normalised while the table is built, except in three small sets that are
 * typed in normalised form. A set lookup compares whole words, so a form with a leading "و" needs
 * an entry of its own. The same word can stand in several tables with a different role in each.
 */
#include "narrators/rijal_words.h"

#include "core/arabic_norm.h"
#include "narrators/narrator_text.h"

namespace rijal_words {

namespace {

// Splits a phrase into normalised words, so that it can be compared token by token with
// NarratorToken::norm. Phrases must be typed with single spaces, because this split does not skip
// empty parts.
QStringList phraseWords(const char *phrase)
{
    return normalizeArabic(QString::fromUtf8(phrase)).split(QLatin1Char(' '));
}

} // namespace

// The list keeps its order, and a phrase that contains another stands before it. A scan that takes
// the first hit thus reads "مجهول الحال" as 7 and not as the 9 of "مجهول", and "ثقة ثبت" as 2 and
// not as the 3 of "ثقة". Keep this order when adding a phrase. Level 1 does not occur here, since
// it belongs to the companions, whose phrases have lists of their own.
const QList<VerdictPhrase> &verdictPhrases()
{
    static const QList<VerdictPhrase> phrases = [] {
        const std::initializer_list<std::pair<const char *, int>> list = {
            {"أمير المؤمنين في الحديث", 2},
            {"متفق على جلالته", 2},
            {"متفق على توثيقه", 2},
            {"مجهول الحال", 7},
            {"لا بأس به", 4},
            {"ليس به بأس", 4},
            {"ليس بالقوي", 8},
            {"لين الحديث", 8},
            {"فيه لين", 8},
            {"فيه ضعف", 8},
            {"منكر الحديث", 8},
            {"سيء الحفظ", 5},
            {"سيئ الحفظ", 5},
            {"لا يعرف", 9},
            {"لا يدرى", 9},
            {"متهم بالكذب", 11},
            {"رمي بالكذب", 11},
            {"جبل الحفظ", 2},
            {"أحد الأئمة", 2},
            {"أحد الأعلام", 2},
            {"أحد الحفاظ", 2},
            {"صالح الحديث", 4},
            {"حسن الحديث", 4},
            {"محله الصدق", 4},
            {"يضع الحديث", 12},
            {"ما به بأس", 4},
            {"فثقة", 3},
            {"ضعف", 8},
            {"كذبه", 12},
            {"لا بأس بحديثه", 4},
            {"أحد الفقهاء السبعة", 2},
            {"أحد العلماء الأثبات", 2},
            {"ثبتا", 3},
            {"ثقة ثقة", 2},
            {"ثقة ثبت", 2},
            {"ثقة حافظ", 2},
            {"ثقة حجة", 2},
            {"ثقة متقن", 2},
            {"ثقة إمام", 2},
            {"ثقة مأمون", 3},
            {"أوثق", 2},
            {"إمام", 2},
            {"حافظ", 2},
            {"حجة", 2},
            {"ثقة", 3},
            {"ثبت", 3},
            {"متقن", 3},
            {"صدوق", 4},
            {"صدوقة", 4},
            {"مقبول", 6},
            {"مقبولة", 6},
            {"مستور", 7},
            {"ضعيف", 8},
            {"لين", 8},
            {"ضعفوه", 8},
            {"مجهول", 9},
            {"مجهولة", 9},
            {"متروك", 10},
            {"واهي", 10},
            {"واه", 10},
            {"ساقط", 10},
            {"متهم", 11},
            {"اتهم", 11},
            {"كذاب", 12},
            {"وضاع", 12},
            {"كذبوه", 12}};
        QList<VerdictPhrase> out;
        for (const auto &[p, level] : list)
            out.append({phraseWords(p), level});
        return out;
    }();
    return phrases;
}

// Remarks that qualify a man's reliability: slips, a memory that changed in old age, concealed
// links in a chain, or a leaning to a sect. They are single words, while "سيء الحفظ" is also a
// full phrase of level 5 in verdictPhrases(). Both ways of writing the final hamza are listed, as
// in "يخطئ" and "يخطىء".
const QSet<QString> &fifthLevelWords()
{
    static const QSet<QString> words = normalizedWords(
        {"يهم",   "يخطئ",   "يخطىء",    "أوهام",   "تغير",   "اختلط",  "رمي",    "يدلس", "يغرب",
         "يتشيع", "تشيع",   "وهم",      "أخطأ",    "سيء",    "سيئ",    "مناكير", "يرسل", "الإرسال",
         "بأخرة", "بالقدر", "بالإرجاء", "بالتشيع", "بالنصب", "بالرفض", "يخالف",  "ربما"});
    return words;
}

// Phrases that speak of companionship outright. The bare "صحبة" also occurs inside a denial such
// as "ليست له صحبة", so a hit needs a look at the words around it; doubtWords() has "ليست". "له
// ولأبيه صحبة" is listed in full because it grants companionship to the man as well as to his
// father, whereas "لأبيه صحبة" speaks of the father alone.
const QList<QStringList> &companionPhrases()
{
    static const QList<QStringList> phrases = [] {
        QList<QStringList> out;
        for (const char *p :
             {"مختلف في صحبته", "له ولأبيه صحبة", "لها ولأبيها صحبة", "صحبة", "له صحبة", "لها صحبة",
              "له رؤية", "لها رؤية", "صحابي", "صحابية", "الصحابي", "الصحابية", "معدود في الصحابة",
              "معدودة في الصحابة", "يعد في الصحابة"})
            out.append(phraseWords(p));
        return out;
    }();
    return phrases;
}

// Phrases that let companionship be concluded from a deed, a rank or kinship, such as being
// present at Badr. "أمير المؤمنين" is also the beginning of "أمير المؤمنين في الحديث", which
// verdictPhrases() gives level 2 as praise of a hadith scholar, so the longer phrase has to be
// ruled out before this one counts. phraseWords() does not strip a "و", hence both "شهد بدرا" and
// "وشهد بدرا".
const QList<QStringList> &inferredCompanionPhrases()
{
    static const QList<QStringList> phrases = [] {
        QList<QStringList> out;
        for (const char *p : {"أمير المؤمنين",
                              "أم المؤمنين",
                              "أحد العشرة",
                              "شهد بدرا",
                              "بدري",
                              "شهد أحدا",
                              "شهد الحديبية",
                              "شهد بيعة الرضوان",
                              "شهد الفتح",
                              "شهد الخندق",
                              "شهد المشاهد",
                              "أول مشاهده",
                              "أحد السابقين",
                              "من السابقين",
                              "أحد النقباء",
                              "خليفة رسول الله",
                              "أسلم يوم",
                              "أسلم قبل",
                              "أسلم عام",
                              "أسلم زمن",
                              "أسلم في",
                              "زوج النبي",
                              "بنت النبي",
                              "عم النبي",
                              "ابن عم النبي",
                              "مولى النبي",
                              "مولى رسول الله",
                              "خادم النبي",
                              "خادم رسول الله",
                              "مؤذن النبي",
                              "الصديق الأكبر",
                              "حبر الأمة",
                              "كاتب الوحي",
                              "أسلم وهاجر",
                              "شاعر رسول الله",
                              "شاعر النبي",
                              "صاحب رسول الله",
                              "صاحب النبي",
                              "سبط رسول الله",
                              "ريحانة رسول الله",
                              "بن عم رسول الله",
                              "عم رسول الله",
                              "ربيبة النبي",
                              "حاضنة النبي",
                              "المكثرين من الصحابة",
                              "فقهاء الصحابة",
                              "من صغار الصحابة",
                              "من كبار الصحابة",
                              "مذكور في الصحابة",
                              "له وفادة",
                              "وفد على النبي",
                              "من أهل بدر",
                              "مسلمة الفتح",
                              "وشهد بدرا",
                              "وشهد أحدا",
                              "فضلاء الصحابة",
                              "رأى النبي",
                              "ورأى النبي",
                              "فله رؤية",
                              "آخر من مات من الصحابة",
                              "أول مولود في الإسلام"})
            out.append(phraseWords(p));
        return out;
    }();
    return phrases;
}

// Ranks one to ten, each a single word. The eleventh and twelfth are written with two words:
// "الثانية عشرة" begins with "الثانية", which gives 2 here, so the word after the ordinal must be
// checked before the value is used.
const QHash<QString, int> &tabaqaOrdinals()
{
    static const QHash<QString, int> ordinals = [] {
        QHash<QString, int> h;
        const char *names[] = {"الأولى",  "الثانية", "الثالثة", "الرابعة", "الخامسة",
                               "السادسة", "السابعة", "الثامنة", "التاسعة", "العاشرة"};
        // The rank is the position in the array plus one ("السابعة" at index 6 gives 7), so the
        // names must stay in order, and the bound must match their number.
        for (int i = 0; i < 10; ++i)
            h.insert(normalizeArabic(QString::fromUtf8(names[i])), i + 1);
        return h;
    }();
    return ordinals;
}

// Maps a normalised nisba to its city in ordinary spelling, fit for output. Several nisbas may
// lead to one city, as "المدني" and "المديني" both do to "المدينة". The keys carry the article;
// continuesSpellingNote() puts "ال" before a bare "بصري" to find it here.
const QHash<QString, QString> &cityNisbas()
{
    static const QHash<QString, QString> map = [] {
        const std::initializer_list<std::pair<const char *, const char *>> list = {
            {"الكوفي", "الكوفة"},      {"البصري", "البصرة"},
            {"المدني", "المدينة"},     {"المديني", "المدينة"},
            {"المكي", "مكة"},          {"الشامي", "الشام"},
            {"الدمشقي", "دمشق"},       {"المصري", "مصر"},
            {"البغدادي", "بغداد"},     {"الواسطي", "واسط"},
            {"الحمصي", "حمص"},         {"الرازي", "الري"},
            {"النيسابوري", "نيسابور"}, {"المروزي", "مرو"},
            {"اليمامي", "اليمامة"},    {"الصنعاني", "صنعاء"},
            {"اليماني", "اليمن"},      {"اليمني", "اليمن"},
            {"البلخي", "بلخ"},         {"الهروي", "هراة"},
            {"الحراني", "حران"},       {"الموصلي", "الموصل"},
            {"الأيلي", "أيلة"},        {"الطائفي", "الطائف"},
            {"الرملي", "الرملة"},      {"المقدسي", "بيت المقدس"},
            {"العسقلاني", "عسقلان"},   {"الجزري", "الجزيرة"},
            {"الخراساني", "خراسان"},   {"البخاري", "بخارى"},
            {"السمرقندي", "سمرقند"},   {"الترمذي", "ترمذ"},
            {"الأنطاكي", "أنطاكية"},   {"المصيصي", "المصيصة"},
            {"الطرسوسي", "طرسوس"},     {"الأصبهاني", "أصبهان"},
            {"القزويني", "قزوين"},     {"الجرجاني", "جرجان"},
            {"الرقي", "الرقة"},        {"البيروتي", "بيروت"},
            {"الأنباري", "الأنبار"},   {"المدائني", "المدائن"},
            {"الفلسطيني", "فلسطين"},   {"الحجازي", "الحجاز"},
            {"العراقي", "العراق"},     {"البصري", "البصرة"},
            {"الإفريقي", "إفريقية"},   {"الأندلسي", "الأندلس"},
            {"الحلبي", "حلب"},         {"الكرماني", "كرمان"},
            {"الطبري", "طبرستان"},     {"الأهوازي", "الأهواز"},
            {"العسكري", "عسكر مكرم"},  {"الشيرازي", "شيراز"},
            {"البالسي", "بالس"},       {"الحمصي", "حمص"},
            {"التنيسي", "تنيس"},       {"الإسكندراني", "الإسكندرية"},
            {"الجندي", "الجند"},       {"الدستوائي", "دستواء"},
            {"السجستاني", "سجستان"},   {"الكرابيسي", "الكرابيس"},
            {"الرهاوي", "الرها"},      {"النصيبي", "نصيبين"},
            {"الحضرمي", "حضرموت"},     {"الإسفراييني", "إسفرايين"}};
        QHash<QString, QString> h;
        // A nisba listed twice simply overwrites its entry, which changes nothing as long as both
        // lines name the same city.
        for (const auto &[nisba, city] : list)
            h.insert(normalizeArabic(QString::fromUtf8(nisba)), QString::fromUtf8(city));
        // Not places, though they look like them.
        h.remove(normalizeArabic(QStringLiteral("الكرابيسي")));
        h.remove(normalizeArabic(QStringLiteral("الحضرمي")));
        // The two removals also reach the users of this map: placeNames() has no "حضرموت", and a
        // bare "حضرمي" does not end a spelling note as a town's nisba would.
        return h;
    }();
    return map;
}

// Values that readWrittenNumber() adds up, so compound numbers need no entry: "اثنتي عشرة" is 2 +
// 10 = 12. Units stand in both genders, and tens in the "ين" form used after "سنة". Forms with "و"
// or "ال" are left out because numberWordValue() strips these. No value may be 0, which means "not
// found" there.
const QHash<QString, int> &numberWords()
{
    static const QHash<QString, int> words = [] {
        const std::initializer_list<std::pair<const char *, int>> list = {
            {"واحد", 1},    {"واحدة", 1},      {"إحدى", 1},     {"احدى", 1},  {"اثنتين", 2},
            {"اثنين", 2},   {"اثنتي", 2},      {"اثني", 2},     {"ثنتين", 2}, {"اثنتا", 2},
            {"اثنا", 2},    {"اثنان", 2},      {"ثلاث", 3},     {"ثلاثة", 3}, {"أربع", 4},
            {"أربعة", 4},   {"خمس", 5},        {"خمسة", 5},     {"ست", 6},    {"ستة", 6},
            {"سبع", 7},     {"سبعة", 7},       {"ثمان", 8},     {"ثماني", 8}, {"ثمانية", 8},
            {"تسع", 9},     {"تسعة", 9},       {"عشر", 10},     {"عشرة", 10}, {"عشرين", 20},
            {"ثلاثين", 30}, {"أربعين", 40},    {"خمسين", 50},   {"ستين", 60}, {"سبعين", 70},
            {"ثمانين", 80}, {"تسعين", 90},     {"مائة", 100},   {"مئة", 100}, {"مائتين", 200},
            {"مئتين", 200}, {"ثلاثمائة", 300}, {"ثلاثمئة", 300}};
        QHash<QString, int> h;
        // Variant spellings carry the same value, so it does no harm when two of them normalise to
        // one key.
        for (const auto &[w, v] : list)
            h.insert(normalizeArabic(QString::fromUtf8(w)), v);
        return h;
    }();
    return words;
}

// Words that deny a statement, report it at second hand, or turn it to somebody else. "لأبيه"
// moves what follows to the father, and with "سمع", "روى" or "لقي" the companion may be the person
// he met rather than the man himself.
const QSet<QString> &doubtWords()
{
    static const QSet<QString> words = normalizedWords(
        {"زعم",    "يقال",  "قيل",     "ليست",   "ليس",   "لا",    "لم",    "نفى",   "أنكر",
         "وهم",    "يثبت",  "تثبت",    "ويقال",  "وقيل",  "أدخله", "ذكره",  "ذكر",   "عده",
         "وعده",   "أثبت",  "أورده",   "أن",     "إن",    "بأن",   "فعد",   "وذكره", "ذكروه",
         "ولأبيه", "لأبيه", "ولأبيها", "لأبيها", "ولجده", "لجده",  "ولأمه", "لأمه",  "ولأخيه",
         "لأخيه",  "سمع",   "وسمع",    "روى",    "يروي",  "أدرك",  "وأدرك", "لقي",   "ولقي"});
    return words;
}

// The pronoun ties a remark to the man or woman of the entry: "له صحبة" is about him, "لأبيه صحبة"
// is not.
const QSet<QString> &ownerWords()
{
    static const QSet<QString> words = normalizedWords({"له", "لها"});
    return words;
}

// These stand between "من" and the ordinal and narrow the class without changing its number: "من
// كبار العاشرة" still names the tenth.
const QSet<QString> &tabaqaQualifiers()
{
    static const QSet<QString> words =
        normalizedWords({"رؤوس", "كبار", "صغار", "أواسط", "أوساط", "أوائل", "أواخر", "أعيان"});
    return words;
}

// A verb that is to be recognised with a leading "و" needs a second entry, as "مات" and "ومات"
// have.
const QSet<QString> &deathVerbs()
{
    static const QSet<QString> words =
        normalizedWords({"مات", "ماتت", "توفي", "توفيت", "قتل", "قتلت", "استشهد", "استشهدت", "هلك",
                         "غرق", "ومات", "وماتت", "وتوفي", "وتوفيت", "وقتل", "وقتلت", "واستشهد"});
    return words;
}

// Words that join a second date to the first. None is a number word, so readWrittenNumber() stops
// at them: in "سبع أو ثمان وتسعين" it returns 7 with end at "أو", and a second call behind that
// word returns 8 + 90 = 98. "أوفي" is "أو في" written as one word.
const QSet<QString> &yearAlternatives()
{
    static const QSet<QString> words =
        normalizedWords({"أو", "وقيل", "ويقال", "أوفي", "وأول", "وآخر"});
    return words;
}

// Follow the year and qualify it backwards: the pronoun in "بعدها" refers to the year just
// written. Compare yearApproximations(), whose "بعد" has its year still to come.
const QSet<QString> &yearTrailing()
{
    static const QSet<QString> words =
        normalizedWords({"بعدها", "قبلها", "تقريبا", "بعده", "قبله"});
    return words;
}

// Stand before the year, as in "بعد المائة", so the number starts only after them. "بضع" is in
// roughNumberWords() too, since it leaves the unit open instead of shifting the date.
const QSet<QString> &yearApproximations()
{
    static const QSet<QString> words =
        normalizedWords({"بعد", "قبل", "نحو", "حدود", "رأس", "قريبا", "بضع"});
    return words;
}

// Words with which the running text takes over from the name. continuesSpellingNote() asks this
// set as well, so a word added here also ends a spelling note. "أخو" is in compoundNameWords()
// too; where both sets are used, the one asked first decides how it is read.
const QSet<QString> &nameStops()
{
    static const QSet<QString> words = normalizedWords(
        {"قيل",    "يقال",    "وقيل", "ويقال", "اختلف", "مختلف", "اسمه",   "اسمها", "كان",
         "وكان",   "روى",     "يروي", "عن",    "له",    "لها",   "قال",    "وقال",  "ذكره",
         "ذكر",    "وذكره",   "واسم", "والد",  "والدة", "أخو",   "أخت",    "زوج",   "جد",
         "صاحب",   "حديثه",   "وثقه", "شيخ",   "أحد",   "وهم",   "الصواب", "ولد",   "وولد",
         "استصغر", "واستصغر", "شهد",  "وشهد",  "سكن"});
    return words;
}

// First halves of names that mean nothing without the next word, as in "عبد الله" or "أبو بكر".
// "أبو", "أبي" and "أبا" are one word in its three cases.
const QSet<QString> &compoundNameWords()
{
    static const QSet<QString> words =
        normalizedWords({"عبد", "أبو", "أبي", "أبا", "أم", "ذي", "ذو", "ذا", "أخي", "أخو"});
    return words;
}

// Words with the article that describe a man by office, learning, age or order. Their form alone
// misleads: "القاضي" and "الثاني" end in "ي" just like a nisba. "المعروف" and "المشهور" also occur
// in knownByWords(), where they introduce a name.
const QSet<QString> &titleWords()
{
    static const QSet<QString> words = normalizedWords(
        {"الفقيه",  "الحافظ",   "الإمام",  "القاضي",  "الزاهد",  "العابد",   "المقرئ",  "المقرىء",
         "الأمير",  "الكبير",   "الصغير",  "الأكبر",  "الأصغر",  "الأوسط",   "الخطيب",  "المؤذن",
         "الصحابي", "الصحابية", "التابعي", "المعروف", "المشهور", "الجليل",   "الشاعر",  "المفسر",
         "النحوي",  "اللغوي",   "الأديب",  "الواعظ",  "القاص",   "الحاكم",   "الوالي",  "الأول",
         "الثاني",  "الثالث",   "الآخر",   "الأخير",  "المتقدم", "المتأخر",  "المذكور", "الذي",
         "التي",    "الأعلى",   "العلامة", "الشهيد",  "المؤدب",  "الإخباري", "الحجة",   "الثقة",
         "الفارسي", "العربي",   "المعلم",  "الأنصاري"});
    return words;
}

// Introduce a laqab. "لقبه" is in spellingNoteResume() as well, so a laqab that follows a spelling
// note is not swallowed by it.
const QSet<QString> &laqabWords()
{
    static const QSet<QString> words = normalizedWords({"لقبه", "يلقب", "الملقب", "ولقبه"});
    return words;
}

// Introduce the name a man goes by. That name comes with the preposition attached, "المعروف بابن
// علية", so the "ب" has to come off to give "ابن علية".
const QSet<QString> &knownByWords()
{
    static const QSet<QString> words =
        normalizedWords({"المعروف", "يعرف", "ويعرف", "المشهور", "مشهور", "معروف", "ويعرفه"});
    return words;
}

// After a word such as "مشهور" these point back to the kunya already given instead of bringing a
// new name: "مشهور بكنيته" says that he is known by it.
const QSet<QString> &ownKunyaWords()
{
    static const QSet<QString> words = normalizedWords({"بكنيته", "بكنيتها", "بها"});
    return words;
}

// Apart from "حتى", these hand the word to somebody else or cite a source, so a judgement found
// behind them need not be the book's own.
const QSet<QString> &verdictStops()
{
    static const QSet<QString> words =
        normalizedWords({"قال", "وقال", "ذكره", "وذكره", "قاله", "حتى"});
    return words;
}

// Adjectives that may follow "صحابي", as in "صحابي جليل". "مشهور" and "معروف" are in
// knownByWords() too; a following "بكنيته" or a name with "ب" shows the other use.
const QSet<QString> &companionPraise()
{
    static const QSet<QString> words =
        normalizedWords({"مشهور", "جليل", "صغير", "المشهور", "الجليل", "معروف"});
    return words;
}

// Announce the ism of somebody headed by a kunya. Both words are also in nameStops(), so the name
// before them ends here while another one begins.
const QSet<QString> &ismWords()
{
    static const QSet<QString> words = normalizedWords({"اسمه", "اسمها"});
    return words;
}

// Link the head of a pointer line to its target, as "هو" does between a by-name and the full name.
// "في" is in crossRefTargetStops() too, so its place in the line matters: before the target it
// leads to it, after the target it ends it.
const QSet<QString> &crossRefConnectors()
{
    static const QSet<QString> words = normalizedWords({"هو", "هي", "اسمه", "اسمها", "في"});
    return words;
}

// Mark a line that corrects a reading; parseTaqribCrossRef() is declared to return false for
// corrections.
const QSet<QString> &crossRefCorrections()
{
    static const QSet<QString> words = normalizedWords({"صوابه", "الصواب", "صوابها"});
    return words;
}

// Say that the man is treated earlier ("تقدم") or later ("يأتي") in the book. Apart from "ذكر",
// these words are in crossRefTargetStops() as well, so that they do not become part of the
// target's name; keep the two sets in step.
const QSet<QString> &crossRefPointers()
{
    static const QSet<QString> words = normalizedWords(
        {"تقدم", "تقدموا", "تقدمت", "يأتي", "سيأتي", "وسيأتي", "ذكر", "يأتون", "مضى"});
    return words;
}

// People mentioned without a name. "أبيه" or "مولاته" makes sense only beside the person the
// pronoun refers to, so it cannot identify an entry by itself.
const QSet<QString> &crossRefUnnamed()
{
    static const QSet<QString> words = normalizedWords(
        {"رجل",   "رجلين", "رجال",   "شيخ",     "شيخين",  "امرأة", "امرأته", "بعض",   "غيره",
         "وغيره", "أبيه",  "أخيه",   "أخته",    "عمه",    "عمته",  "خاله",   "جده",   "جدته",
         "أمه",   "مولاه", "مولاته", "مولاتها", "مولاها", "أبيها", "أمها",   "جدتها", "رجلا"});
    return words;
}

// The target's name ends before any of these: a word on where the entry stands, an alternative
// such as "أو", or a relative clause.
const QSet<QString> &crossRefTargetStops()
{
    static const QSet<QString> words =
        normalizedWords({"تقدم", "تقدموا", "تقدمت", "يأتي",    "سيأتي", "وسيأتي", "في",  "على",
                         "عن",   "أو",     "وقيل",  "ويقال",   "قيل",   "يقال",   "قال", "وهو",
                         "وهي",  "الذي",   "التي",  "المتقدم", "الآتي", "يأتون",  "مضى", "ترجمة"});
    return words;
}

// Groups that close a list of teachers or students, as in "وخلق", and name no single person. They
// are typed without "و" because the lists are split at it.
const QSet<QString> &nameListFillers()
{
    static const QSet<QString> words = normalizedWords(
        {"طبقتهما", "طبقته", "طبقتهم", "الطبقة", "خلق", "عدة", "جماعة", "طائفة", "الناس", "آخرون",
         "غيرهم", "غيره", "جمع", "أمم", "الجماعة", "نحوهم", "أقرانه", "الكبار", "أهل"});
    return words;
}

// Open the list of those he heard from. Compare whole words only: "عن" is also the beginning of
// "عنه", which turns the direction round and belongs to kashifStudentWords().
const QSet<QString> &kashifTeacherWords()
{
    static const QSet<QString> words = normalizedWords({"عن", "سمع", "يروي", "روى"});
    return words;
}

// Open the list of those who transmitted from him or her; the pronoun refers to the person of the
// entry.
const QSet<QString> &kashifStudentWords()
{
    static const QSet<QString> words = normalizedWords({"وعنه", "وعنها", "عنه", "عنها", "وعنهما"});
    return words;
}

// Words that end a list of names. In "وثق" and "ولي" the "و" is part of the word and not an "and",
// so this set has to be asked before a leading "و" is cut off. "وولي" is the same verb with a real
// "and" before it.
const QSet<QString> &kashifListEnd()
{
    static const QSet<QString> words = normalizedWords(
        {"قال", "وقال", "وثق",   "وثقه", "قلت",  "كان",   "وكان", "له",   "وله",  "مات", "توفي",
         "ومن", "قتل",  "وثقوه", "حجة",  "ضعفه", "وضعفه", "ولي",  "وولي", "صاحب", "صنف", "من"});
    return words;
}

// The cities of cityNisbas() in normalised form, for comparison with words of the text. A city
// added there appears here without further work.
const QSet<QString> &placeNames()
{
    static const QSet<QString> words = [] {
        QSet<QString> out;
        // Iterating a QHash yields its values, here the cities and not the nisbas; they are kept
        // in ordinary spelling and so must be normalised first.
        for (const QString &place : cityNisbas())
            out.insert(normalizeArabic(place));
        return out;
    }();
    return words;
}

// A place after one of these belongs to an office, a journey or an origin: in "قاضي مصر" the city
// completes the title and is not a name of the man. "نزيل" is absent, since it tells where he
// settled and is read for NameParts::city.
const QSet<QString> &placeGoverningWords()
{
    static const QSet<QString> words = normalizedWords(
        {"قاضي", "قدم", "أمير", "مؤذن", "فقيه", "أهل", "ساحل", "عامل", "أصله", "خطيب", "إمام"});
    return words;
}

// Every siglum isSiglum() accepts. sixBookSigla() uses only the six single letters, "ع" and "4";
// others such as "خت" are recognised but add no book to its result.
const QSet<QString> &siglaWords()
{
    static const QSet<QString> words = normalizedWords(
        {"خ", "خت", "بخ", "عخ", "ر", "ي",  "ز",  "م",  "مق", "د", "مد", "صد", "خد", "قد",   "ف",
         "ل", "كد", "ت",  "تم", "س", "عس", "كن", "سي", "ص",  "ق", "فق", "ع",  "4",  "تمييز"});
    return words;
}

// startsSpellingNote() looks for an exact match, so each preposition, gender and number needs its
// own entry: "بنون", "بالنون", "بنونين". "بكسرأوله" is two words run together and reaches the
// lookup as one token.
const QSet<QString> &spellingNoteStarts()
{
    static const QSet<QString> words = normalizedWords(
        {"بفتح",       "بضم",      "بكسر",     "بسكون",    "بالتصغير",   "بمهملة",     "بمهملتين",
         "بمهملات",    "بمعجمة",   "بمعجمتين", "بمعجمات",  "بالمهملة",   "بالمعجمة",   "بالنون",
         "بالجيم",     "بنون",     "بنونين",   "بتشديد",   "بالتشديد",   "بتخفيف",     "بالتخفيف",
         "بموحدة",     "بموحدتين", "بالموحدة", "بتحتانية", "بتحتانيتين", "بالتحتانية", "بفوقانية",
         "بالفوقانية", "بفتحتين",  "بضمتين",   "بقاف",     "بالقاف",     "بوزن",       "بمثناة",
         "بالمثناة",   "بجيم",     "بجيمين",   "بالضم",    "بالفتح",     "بالكسر",     "بالسكون",
         "بالمثلثة",   "بمثلثة",   "بالزاي",   "بزاي",     "براء",       "بالراء",     "بالفاء",
         "بفاء",       "بالضاد",   "بالمد",    "بالقصر",   "بالخاء",     "بخاء",       "بالحاء",
         "بحاء",       "بتقديم",   "بهمزة",    "بالهمزة",  "بكسرأوله",   "بالدال",     "بالذال",
         "بالسين",     "بالشين",   "بالصاد",   "بالطاء",   "بالظاء",     "بالعين",     "بالغين",
         "بالكاف",     "باللام",   "بالميم",   "بالهاء",   "بالواو",     "بالياء",     "باسم",
         "بلفظ",       "بصيغة",    "بزيادة",   "مصغر",     "مصغرا",      "مصغرة",      "مثقل",
         "مثقلا",      "مثقلة",    "وزن",      "تصغير",    "بغير",       "بلا",        "آخره",
         "وآخره",      "بتثقيل",   "مثلث",     "كالذي",    "مثل",        "كذلك",       "النسب",
         "النسبة",     "بفتحه",    "بضمه",     "بكسره",    "بفتحها",     "بضمها",      "بكسرها"});
    return words;
}

// Words that lead back from a spelling note to the name. In "بضم المهملة وتشديد الراء بن" the note
// runs through "الراء" and stops at "بن". Most lack the article, and without an entry here or in
// the other tables asked, such a word would be taken as part of the note.
const QSet<QString> &spellingNoteResume()
{
    static const QSet<QString> words =
        normalizedWords({"بن", "ابن", "بنت", "أبو", "أبي", "أبا", "أم", "مولى", "مولاهم", "نزيل",
                         "يكنى", "لقبه", "ويقال", "وقيل", "قيل", "يقال"});
    return words;
}

// Exceptions to the rule in continuesSpellingNote() that a word with the article ends the note.
// Only words beginning with "ال" are looked up here, so an entry without it would have no effect.
// A letter term missing from this set would cut the note short and leave its rest in the name.
const QSet<QString> &spellingLetterTerms()
{
    static const QSet<QString> words = normalizedWords(
        {"المهملة",   "المعجمة",   "الموحدة", "التحتانية", "الفوقانية", "المثلثة",   "المثناة",
         "النون",     "الجيم",     "الراء",   "الزاي",     "الميم",     "القاف",     "الفاء",
         "الهمزة",    "الياء",     "الواو",   "اللام",     "الكاف",     "الحاء",     "الخاء",
         "الدال",     "الذال",     "السين",   "الشين",     "الصاد",     "الضاد",     "الطاء",
         "الظاء",     "العين",     "الغين",   "الهاء",     "الباء",     "التاء",     "الثاء",
         "الألف",     "الأولى",    "الثانية", "الثالثة",   "المشددة",   "المفتوحة",  "المكسورة",
         "المضمومة",  "الساكنة",   "التصغير", "الموحدتين", "المهملتين", "المعجمتين", "المهملات",
         "المعجمات",  "الأول",     "الثاني",  "الثالث",    "الأخيرة",   "الحيوان",   "التحتانيتين",
         "النونين",   "المد",      "التثقيل", "التخفيف",   "التشديد",   "الفتح",     "الضم",
         "الكسر",     "السكون",    "الخفيفة", "الثقيلة",   "المخففة",   "المثقلة",   "الخفيفتين",
         "الساكنتين", "المفتوحتين"});
    return words;
}

// Typed in normalised form, without hamza, because it does not pass through normalizedWords().
// "ابي" and "ابا" are left out, as canonicalNameWord() reads both as "ابو"; words must be in that
// canonical form before they are compared.
const QSet<QString> &nameKeyCompounds()
{
    static const QSet<QString> words = {QStringLiteral("عبد"), QStringLiteral("ابو"),
                                        QStringLiteral("ام"), QStringLiteral("ذي")};
    return words;
}

// Also typed in normalised form. Unlike nameKeyCompounds() it has "ابي" beside "ابو", so it also
// fits words that have not been made canonical.
const QSet<QString> &entryHeadCompounds()
{
    static const QSet<QString> words = {QStringLiteral("عبد"), QStringLiteral("ابي"),
                                        QStringLiteral("ابو"), QStringLiteral("ام")};
    return words;
}

// So common that sharing them says little: two names that agree only in "بن" and "عبد" have
// nothing telling in common. Typed in canonical form, with "بن" standing for "ابن" too.
const QSet<QString> &weakNameWords()
{
    static const QSet<QString> words = {QStringLiteral("بن"), QStringLiteral("ابو"),
                                        QStringLiteral("ام"), QStringLiteral("عبد")};
    return words;
}

// A name cannot end in one of these, because each needs a word after it: "محمد بن" or a final
// "عبد" shows that the name was cut too early or too late.
const QSet<QString> &danglingNameWords()
{
    static const QSet<QString> words = normalizedWords(
        {"بن",    "بنت",   "ابن",  "أبو",  "أبي",  "أبا",  "أم",  "عبد",  "عبيد", "ذي",   "ذو",
         "يقال",  "ويقال", "وقيل", "قيل",  "هو",   "وهو",  "هي",  "وهي",  "أو",   "والد", "والدة",
         "امرأة", "زوج",   "مولى", "أخو",  "أخت",  "ابنة", "جد",  "جدة",  "عم",   "عمة",  "خال",
         "غير",   "قاضي",  "قدم",  "أمير", "مؤذن", "فقيه", "أهل", "عامل", "أصله", "بياع", "مولاة",
         "في",    "رسول",  "يكنى", "عن",   "روى",  "يروي", "اسمه"});
    return words;
}

// Tell a man from another of the same name: "آخر" says that this is a different person, not the
// one just treated.
const QSet<QString> &namesakeMarks()
{
    static const QSet<QString> words = normalizedWords({"آخر", "أيضا", "متأخر", "ذلك"});
    return words;
}

// Stand for an unstated few and are missing from numberWords(), so readWrittenNumber() returns 0
// at "بضع". Read from the next word, "بضع عشرة" gives 10 and "بضع عشرة ومائة" gives 10 + 100 =
// 110, the values described at deathRoughTens.
const QSet<QString> &roughNumberWords()
{
    static const QSet<QString> words = normalizedWords({"بضع", "نيف", "بضعة", "نيفا"});
    return words;
}

// First words of what follows a name: a judgement, a remark on companionship, another report of
// the name, or with "من" the class, as in "من الثالثة".
const QSet<QString> &verdictOpeners()
{
    static const QSet<QString> words =
        normalizedWords({"من",     "ثقة",    "صدوق",  "مقبول", "مقبولة", "لا",  "مجهول",
                         "مجهولة", "ضعيف",   "ضعيفة", "صحابي", "صحابية", "له",  "لها",
                         "مستور",  "مستورة", "متروك", "يقال",  "ويقال",  "قيل", "وقيل"});
    return words;
}

} // namespace rijal_words
