/*
 * Holds the list of joined words and turns it into a hash from the normalised form to the number
 * of letters before the split. splitGluedWords looks its tokens up here by their normalised
 * letters, so the keys go through normalizeArabic as well; a key stored as typed could miss.
 */
#include "hadith/text_words.h"

#include "core/arabic_norm.h"

namespace text_words {

const QHash<QString, int> &gluedWords()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QHash<QString, int> words = [] {
        // The number counts letters, not bytes: "عبدالله" with 3 splits after the dal.
        const std::initializer_list<std::pair<const char *, int>> list = {
            // Names joined to their second half.
            {"عبدالله", 3},
            {"عبيدالله", 4},
            {"عبدالعزيز", 3},
            {"عبدالرحمن", 3},
            {"أبوعبد", 3},
            {"أبوعبيد", 3},
            {"أبومعمر", 3},
            {"أبيهريرة", 3},
            {"أباسعيد", 3},
            {"عمروالقاسم", 4},
            {"عائشةابن", 5},
            {"جابررضي", 4},
            {"رسولالله", 4},
            {"بنداود", 2},
            {"حجررسول", 3},
            // A particle or a verb joined to the word after it.
            {"أنرسول", 2},
            {"أنصلى", 2},
            {"أنالله", 2},
            {"أنوسلم", 2},
            {"أنالنبي", 2},
            {"أنعليه", 2},
            {"أنرجلا", 2},
            {"أنفقال", 2},
            {"أنقال", 2},
            {"أنسمعت", 2},
            {"أنإني", 2},
            {"أوقال", 2},
            {"قالرسول", 3},
            {"قالالنبي", 3},
            {"قالأبو", 3},
            {"قالفقالت", 3},
            {"سمعتأنه", 4},
            {"أخبرنيمن", 6},
            {"ماشاء", 2},
            {"ماكنت", 2},
            {"لايذكر", 2},
            // The vocative particle joined to the name called.
            {"ياأبا", 2},
            {"يامحمد", 2},
            {"يابني", 2},
            // A word joined to the "قال" that follows it.
            {"واللهقال", 5},
            {"اللهقال", 4},
            {"لهقال", 2},
            {"لهمقال", 3},
            {"عنهماقال", 5},
            {"النارفقال", 5},
            {"وسلمقال", 4},
            {"وسلموقال", 4},
            {"وسلموحدثني", 4},
            {"رأسهوقال", 4},
            {"أيوبوقال", 4},
            {"إسماعيلقال", 6},
            {"الآيةقال", 5},
            {"ذلكفقالت", 3},
            {"عنهولكن", 3}};
        QHash<QString, int> h;
        // insert replaces an equal key, so of two spellings that normalise alike the later one's
        // number counts.
        for (const auto &[w, split] : list)
            h.insert(normalizeArabic(QString::fromUtf8(w)), split);
        return h;
    }();
    return words;
}

} // namespace text_words
