// The isnad splitter on real chains of al-Bukhari and Muslim: which names each route
// holds and in what order, the words that introduce them, the name forms a linker
// matches, and the pointers back to an earlier chain.

#include "isnad/isnad_splitter.h"

#include <QTest>

namespace {

// Checks splitIsnad against a table of written chains, each paired with the names expected from it
// in a compact notation. The routes test renders a parse back into that notation and compares the
// two strings. The other tests fetch single chains by label, or walk the whole table, to check
// offsets, transmission words, name forms, relations and back references. The table is therefore
// shared: editing a chain can shift the route and mention indexes that nameForms_data gives for
// it.
struct Row
{
    // Serves both as the name of the row in the test output and as the key for isnadOf. Keep it
    // unique, since the lookup stops at the first match.
    const char *label;
    // Keeps vowel signs, honorifics and stray commas, because the offsets in a parse are checked
    // against this very string.
    QString isnad;
    // Names are in the normalised spelling: no vowel signs, final ta marbuta as ha, alif maqsura
    // as ya, so عَائِشَةَ becomes عايشه. Case endings written as letters stay, as in ابا هريره.
    // The further forms of a mention are not covered here but in nameForms_data.
    QString expected; // first form of each mention: "+" joins parallel teachers, "|"
                      // separates positions, "ح" routes
};

// Isnads as the database holds them, and the names expected in each route.
const Row
    kRows[] =
        {
            {"bukhari 1",
             u"حَدَّثَنَا الْحُمَيْدِيُّ عَبْدُاللَّهِ بْنُ الزُّبَيْرِ، قَالَ حَدَّثَنَا سُفْيَانُ، قَالَ حَدَّثَنَا يَحْيَى بْنُ سَعِيدٍ الأَنْصَارِيُّ، قَالَ أَخْبَرَنِي مُحَمَّدُ بْنُ إِبْرَاهِيمَ التَّيْمِيُّ، أَنَّهُ سَمِعَ عَلْقَمَةَ بْنَ وَقَّاصٍ اللَّيْثِيَّ، يَقُولُ سَمِعْتُ عُمَرَ بْنَ الْخَطَّابِ ـ رضى الله عنه ـ عَلَى الْمِنْبَرِ قَالَ"_qs,
             u"الحميدي عبد الله بن الزبير | سفيان | يحيي بن سعيد الانصاري | محمد بن ابراهيم التيمي | علقمه بن وقاص الليثي | عمر بن الخطاب"_qs},
            {"bukhari 2",
             u"حَدَّثَنَا عَبْدُ اللَّهِ بْنُ يُوسُفَ، قَالَ أَخْبَرَنَا مَالِكٌ، عَنْ هِشَامِ بْنِ عُرْوَةَ، عَنْ أَبِيهِ، عَنْ عَائِشَةَ أُمِّ الْمُؤْمِنِينَ ـ رضى الله عنها ـ"_qs,
             u"عبد الله بن يوسف | مالك | هشام بن عروه | ابيه | عايشه"_qs},
            {"bukhari 6",
             u"حَدَّثَنَا عَبْدَانُ، قَالَ أَخْبَرَنَا عَبْدُ اللَّهِ، قَالَ أَخْبَرَنَا يُونُسُ، عَنِ الزُّهْرِيِّ، ح وَحَدَّثَنَا بِشْرُ بْنُ مُحَمَّدٍ، قَالَ أَخْبَرَنَا عَبْدُ اللَّهِ، قَالَ أَخْبَرَنَا يُونُسُ، وَمَعْمَرٌ، عَنِ الزُّهْرِيِّ، نَحْوَهُ قَالَ أَخْبَرَنِي عُبَيْدُ اللَّهِ بْنُ عَبْدِ اللَّهِ، عَنِ ابْنِ عَبَّاسٍ، قَالَ"_qs,
             u"عبدان | عبد الله | يونس | الزهري ح بشر بن محمد | عبد الله | يونس + معمر | الزهري | عبيد الله بن عبد الله | ابن عباس"_qs},
            {"bukhari 10",
             u"حَدَّثَنَا آدَمُ بْنُ أَبِي إِيَاسٍ، قَالَ حَدَّثَنَا شُعْبَةُ، عَنْ عَبْدِ اللَّهِ بْنِ أَبِي السَّفَرِ، وَإِسْمَاعِيلَ، عَنِ الشَّعْبِيِّ، عَنْ عَبْدِ اللَّهِ بْنِ عَمْرٍو ـ رضى الله عنهما ـ عَنِ"_qs,
             u"ادم بن ابي اياس | شعبه | عبد الله بن ابي السفر + اسماعيل | الشعبي | عبد الله بن عمرو"_qs},
            {"bukhari 15",
             u"حَدَّثَنَا يَعْقُوبُ بْنُ إِبْرَاهِيمَ، قَالَ حَدَّثَنَا ابْنُ عُلَيَّةَ، عَنْ عَبْدِ الْعَزِيزِ بْنِ صُهَيْبٍ، عَنْ أَنَسٍ، عَنِ النَّبِيِّ صلى الله عليه وسلم ح وَحَدَّثَنَا آدَمُ، قَالَ حَدَّثَنَا شُعْبَةُ، عَنْ قَتَادَةَ، عَنْ أَنَسٍ، قَالَ"_qs,
             u"يعقوب بن ابراهيم | ابن عليه | عبد العزيز بن صهيب | انس ح ادم | شعبه | قتاده | انس"_qs},
            {"bukhari 18",
             u"حَدَّثَنَا أَبُو الْيَمَانِ، قَالَ أَخْبَرَنَا شُعَيْبٌ، عَنِ الزُّهْرِيِّ، قَالَ أَخْبَرَنِي أَبُو إِدْرِيسَ، عَائِذُ اللَّهِ بْنُ عَبْدِ اللَّهِ أَنَّ عُبَادَةَ بْنَ الصَّامِتِ ـ رضى الله عنه ـ"_qs,
             u"ابو اليمان | شعيب | الزهري | ابو ادريس عايذ الله بن عبد الله | عباده بن الصامت"_qs},
            {"bukhari 4464",
             u"حَدَّثَنَا أَبُو نُعَيْمٍ، حَدَّثَنَا شَيْبَانُ، عَنْ يَحْيَى، عَنْ أَبِي سَلَمَةَ، عَنْ عَائِشَةَ، وَابْنِ، عَبَّاسٍ رضى الله عنهم"_qs,
             u"ابو نعيم | شيبان | يحيي | ابي سلمه | عايشه + ابن عباس"_qs},
            {"muslim 1",
             u"وَحَدَّثَنَا أَبُو بَكْرِ بْنُ أَبِي شَيْبَةَ، حَدَّثَنَا غُنْدَرٌ، عَنْ شُعْبَةَ، ح وَحَدَّثَنَا مُحَمَّدُ بْنُ الْمُثَنَّى، وَابْنُ، بَشَّارٍ قَالاَ حَدَّثَنَا مُحَمَّدُ بْنُ جَعْفَرٍ، حَدَّثَنَا شُعْبَةُ، عَنْ مَنْصُورٍ، عَنْ رِبْعِيِّ بْنِ حِرَاشٍ، أَنَّهُ سَمِعَ عَلِيًّا، - رضى الله عنه - يَخْطُبُ قَالَ"_qs,
             u"ابو بكر بن ابي شيبه | غندر | شعبه ح محمد بن المثني + ابن بشار | محمد بن جعفر | شعبه | منصور | ربعي بن حراش | عليا"_qs},
            {"muslim 2",
             u"وَحَدَّثَنِي زُهَيْرُ بْنُ حَرْبٍ، حَدَّثَنَا إِسْمَاعِيلُ، - يَعْنِي ابْنَ عُلَيَّةَ - عَنْ عَبْدِ الْعَزِيزِ بْنِ صُهَيْبٍ، عَنْ أَنَسِ بْنِ مَالِكٍ، أَنَّهُ"_qs,
             u"زهير بن حرب | اسماعيل | عبد العزيز بن صهيب | انس بن مالك"_qs},
            {"muslim 8",
             u"حَدَّثَنِي أَبُو خَيْثَمَةَ، زُهَيْرُ بْنُ حَرْبٍ حَدَّثَنَا وَكِيعٌ، عَنْ كَهْمَسٍ، عَنْ عَبْدِ اللَّهِ بْنِ بُرَيْدَةَ، عَنْ يَحْيَى بْنِ يَعْمَرَ، ح وَحَدَّثَنَا عُبَيْدُ اللَّهِ بْنُ مُعَاذٍ الْعَنْبَرِيُّ، - وَهَذَا حَدِيثُهُ - حَدَّثَنَا أَبِي، حَدَّثَنَا كَهْمَسٌ، عَنِ ابْنِ بُرَيْدَةَ، عَنْ يَحْيَى بْنِ يَعْمَرَ، قَالَ"_qs,
             u"ابو خيثمه زهير بن حرب | وكيع | كهمس | عبد الله بن بريده | يحيي بن يعمر ح عبيد الله بن معاذ العنبري | ابي | كهمس | ابن بريده | يحيي بن يعمر"_qs},
            {"muslim 8/2",
             u"حَدَّثَنِي مُحَمَّدُ بْنُ عُبَيْدٍ الْغُبَرِيُّ، وَأَبُو كَامِلٍ الْجَحْدَرِيُّ وَأَحْمَدُ بْنُ عَبْدَةَ قَالُوا حَدَّثَنَا حَمَّادُ بْنُ زَيْدٍ، عَنْ مَطَرٍ الْوَرَّاقِ، عَنْ عَبْدِ اللَّهِ بْنِ بُرَيْدَةَ، عَنْ يَحْيَى بْنِ يَعْمَرَ، قَالَ"_qs,
             u"محمد بن عبيد الغبري + ابو كامل الجحدري + احمد بن عبده | حماد بن زيد | مطر الوراق | عبد الله بن بريده | يحيي بن يعمر"_qs},
            {"muslim 9", u"وَحَدَّثَنَا أَبُو بَكْرِ بْنُ أَبِي شَيْبَةَ، وَزُهَيْرُ بْنُ حَرْبٍ، جَمِيعًا عَنِ ابْنِ عُلَيَّةَ، قَالَ"_qs,
             u"ابو بكر بن ابي شيبه + زهير بن حرب | ابن عليه"_qs},
            {"muslim 9/2",
             u"حَدَّثَنَا مُحَمَّدُ بْنُ عَبْدِ اللَّهِ بْنِ نُمَيْرٍ، حَدَّثَنَا مُحَمَّدُ بْنُ بِشْرٍ، حَدَّثَنَا أَبُو حَيَّانَ التَّيْمِيُّ، بِهَذَا الإِسْنَادِ مِثْلَهُ"_qs,
             u"محمد بن عبد الله بن نمير | محمد بن بشر | ابو حيان التيمي"_qs},
            {"muslim 10",
             u"حَدَّثَنِي زُهَيْرُ بْنُ حَرْبٍ، حَدَّثَنَا جَرِيرٌ، عَنْ عُمَارَةَ، - وَهُوَ ابْنُ الْقَعْقَاعِ - عَنْ أَبِي زُرْعَةَ، عَنْ أَبِي هُرَيْرَةَ، قَالَ"_qs,
             u"زهير بن حرب | جرير | عماره | ابي زرعه | ابي هريره"_qs},
            {"muslim 12",
             u"حَدَّثَنِي عَبْدُ اللَّهِ بْنُ هَاشِمٍ الْعَبْدِيُّ، حَدَّثَنَا بَهْزٌ، حَدَّثَنَا سُلَيْمَانُ بْنُ الْمُغِيرَةِ، عَنْ ثَابِتٍ، قَالَ قَالَ أَنَسٌ كُنَّا نُهِينَا"_qs,
             u"عبد الله بن هاشم العبدي | بهز | سليمان بن المغيره | ثابت | انس"_qs},
            {"muslim 13",
             u"وَحَدَّثَنِي مُحَمَّدُ بْنُ حَاتِمٍ، وَعَبْدُ الرَّحْمَنِ بْنُ بِشْرٍ، قَالاَ حَدَّثَنَا بَهْزٌ، حَدَّثَنَا شُعْبَةُ، حَدَّثَنَا مُحَمَّدُ بْنُ عُثْمَانَ بْنِ عَبْدِ اللَّهِ بْنِ مَوْهَبٍ، وَأَبُوهُ، عُثْمَانُ أَنَّهُمَا سَمِعَا مُوسَى بْنَ طَلْحَةَ، يُحَدِّثُ عَنْ أَبِي أَيُّوبَ،"_qs,
             u"محمد بن حاتم + عبد الرحمن بن بشر | بهز | شعبه | محمد بن عثمان بن عبد الله بن موهب + ابوه عثمان | موسي بن طلحه | ابي ايوب"_qs},
            {"muslim 17",
             u"حَدَّثَنَا أَبُو بَكْرِ بْنُ أَبِي شَيْبَةَ، وَمُحَمَّدُ بْنُ الْمُثَنَّى، وَمُحَمَّدُ بْنُ بَشَّارٍ، وَأَلْفَاظُهُمْ، مُتَقَارِبَةٌ - قَالَ أَبُو بَكْرٍ حَدَّثَنَا غُنْدَرٌ، عَنْ شُعْبَةَ، وَقَالَ الآخَرَانِ، حَدَّثَنَا مُحَمَّدُ بْنُ جَعْفَرٍ، حَدَّثَنَا شُعْبَةُ، - عَنْ أَبِي جَمْرَةَ،"_qs,
             u"ابو بكر بن ابي شيبه + محمد بن المثني + محمد بن بشار | غندر + محمد بن جعفر | شعبه | ابي جمره"_qs},
            {"muslim 21",
             u"وَحَدَّثَنَا أَبُو الطَّاهِرِ، وَحَرْمَلَةُ بْنُ يَحْيَى، وَأَحْمَدُ بْنُ عِيسَى، قَالَ أَحْمَدُ حَدَّثَنَا وَقَالَ الآخَرَانِ، أَخْبَرَنَا ابْنُ وَهْبٍ، قَالَ أَخْبَرَنِي يُونُسُ، عَنِ ابْنِ شِهَابٍ، قَالَ حَدَّثَنِي سَعِيدُ بْنُ الْمُسَيَّبِ، أَنَّ أَبَا هُرَيْرَةَ، أَخْبَرَهُ"_qs,
             u"ابو الطاهر + حرمله بن يحيي + احمد بن عيسي | ابن وهب | يونس | ابن شهاب | سعيد بن المسيب | ابا هريره"_qs},
            {"muslim 22",
             u"حَدَّثَنَا أَبُو غَسَّانَ الْمِسْمَعِيُّ، مَالِكُ بْنُ عَبْدِ الْوَاحِدِ حَدَّثَنَا عَبْدُ الْمَلِكِ بْنُ الصَّبَّاحِ، عَنْ شُعْبَةَ، عَنْ وَاقِدِ بْنِ مُحَمَّدِ بْنِ زَيْدِ بْنِ عَبْدِ اللَّهِ بْنِ عُمَرَ، عَنْ أَبِيهِ، عَنْ عَبْدِ اللَّهِ بْنِ عُمَرَ، قَالَ"_qs,
             u"ابو غسان المسمعي مالك بن عبد الواحد | عبد الملك بن الصباح | شعبه | واقد بن محمد بن زيد بن عبد الله بن عمر | ابيه | عبد الله بن عمر"_qs},
            {"muslim 23",
             u"وَحَدَّثَنَا أَبُو بَكْرِ بْنُ أَبِي شَيْبَةَ، حَدَّثَنَا أَبُو خَالِدٍ الأَحْمَرُ، ح وَحَدَّثَنِيهِ زُهَيْرُ بْنُ حَرْبٍ، حَدَّثَنَا يَزِيدُ بْنُ هَارُونَ، كِلاَهُمَا عَنْ أَبِي مَالِكٍ، عَنْ أَبِيهِ، أَنَّهُ"_qs,
             u"ابو بكر بن ابي شيبه | ابو خالد الاحمر ح زهير بن حرب | يزيد بن هارون | ابي مالك | ابيه"_qs},
            {"bukhari 1464: a second chain after a full stop, without ح",
             u"حَدَّثَنَا مُسَدَّدٌ، حَدَّثَنَا يَحْيَى بْنُ سَعِيدٍ، عَنْ خُثَيْمِ بْنِ عِرَاكٍ، قَالَ حَدَّثَنِي أَبِي، عَنْ أَبِي هُرَيْرَةَ ـ رضى الله عنه ـ عَنِ النَّبِيِّ صلى الله عليه وسلم‏.‏ حَدَّثَنَا سُلَيْمَانُ بْنُ حَرْبٍ، حَدَّثَنَا وُهَيْبُ بْنُ خَالِدٍ، حَدَّثَنَا خُثَيْمُ بْنُ عِرَاكِ بْنِ مَالِكٍ، عَنْ أَبِيهِ، عَنْ أَبِي هُرَيْرَةَ ـ رضى الله عنه ـ"_qs,
             u"مسدد | يحيي بن سعيد | خثيم بن عراك | ابي | ابي هريره ح سليمان بن حرب | وهيب بن خالد | خثيم بن عراك بن مالك | ابيه | ابي هريره"_qs},
            {"muslim 84",
             u"حَدَّثَنَا مُحَمَّدُ بْنُ رَافِعٍ، وَعَبْدُ بْنُ حُمَيْدٍ، قَالَ عَبْدٌ أَخْبَرَنَا وَقَالَ ابْنُ رَافِعٍ، حَدَّثَنَا عَبْدُ الرَّزَّاقِ، أَخْبَرَنَا مَعْمَرٌ، عَنِ الزُّهْرِيِّ، عَنْ حَبِيبٍ، مَوْلَى عُرْوَةَ بْنِ الزُّبَيْرِ عَنْ عُرْوَةَ بْنِ الزُّبَيْرِ، عَنْ أَبِي مُرَاوِحٍ، عَنْ أَبِي ذَرٍّ،"_qs,
             u"محمد بن رافع + عبد بن حميد | عبد الرزاق | معمر | الزهري | حبيب | عروه بن الزبير | ابي مراوح | ابي ذر"_qs},
            // The cleaned text writes "عبد الله" in two words after a shuhra or a kunya.
            {"bukhari 1, words apart",
             u"حَدَّثَنَا الْحُمَيْدِيُّ عَبْدُ اللَّهِ بْنُ الزُّبَيْرِ، قَالَ حَدَّثَنَا سُفْيَانُ، قَالَ حَدَّثَنَا يَحْيَى بْنُ سَعِيدٍ الأَنْصَارِيُّ"_qs,
             u"الحميدي عبد الله بن الزبير | سفيان | يحيي بن سعيد الانصاري"_qs},
            {"bukhari 374",
             u"حَدَّثَنَا أَبُو مَعْمَرٍ عَبْدُ اللَّهِ بْنُ عَمْرٍو، قَالَ حَدَّثَنَا عَبْدُ الْوَارِثِ، عَنْ عَبْدِ الْعَزِيزِ بْنِ صُهَيْبٍ، عَنْ أَنَسٍ"_qs,
             u"ابو معمر عبد الله بن عمرو | عبد الوارث | عبد العزيز بن صهيب | انس"_qs},
            {"muslim 95/2",
             u"وَحَدَّثَنِي حَرْمَلَةُ بْنُ يَحْيَى، أَخْبَرَنَا ابْنُ وَهْبٍ، قَالَ أَخْبَرَنِي يُونُسُ، عَنِ ابْنِ شِهَابٍ، قَالَ حَدَّثَنِي عَطَاءُ بْنُ يَزِيدَ اللَّيْثِيُّ، ثُمَّ الْجُنْدَعِيُّ أَنَّ عُبَيْدَ، اللَّهِ بْنَ عَدِيِّ بْنِ الْخِيَارِ أَخْبَرَهُ"_qs,
             u"حرمله بن يحيي | ابن وهب | يونس | ابن شهاب | عطاء بن يزيد الليثي | عبيد الله بن عدي بن الخيار"_qs},
            {"bukhari 3519",
             u"حَدَّثَنِي ثَابِتُ بْنُ مُحَمَّدٍ، حَدَّثَنَا سُفْيَانُ، عَنِ الأَعْمَشِ، عَنْ عَبْدِ اللَّهِ بْنِ مُرَّةَ، عَنْ مَسْرُوقٍ، عَنْ عَبْدِ اللَّهِ ـ رضى الله عنه ـ عَنِ النَّبِيِّ صلى الله عليه وسلم‏.‏ وَعَنْ سُفْيَانَ، عَنْ زُبَيْدٍ، عَنْ إِبْرَاهِيمَ، عَنْ مَسْرُوقٍ، عَنْ عَبْدِ اللَّهِ"_qs,
             u"ثابت بن محمد | سفيان | الاعمش | عبد الله بن مره | مسروق | عبد الله ح ثابت بن محمد | سفيان | زبيد | ابراهيم | مسروق | عبد الله"_qs},
            {"muslim 1024/3",
             u"وَحَدَّثَنَاهُ ابْنُ نُمَيْرٍ، حَدَّثَنَا أَبِي وَأَبُو مُعَاوِيَةَ عَنِ الأَعْمَشِ، بِهَذَا الإِسْنَادِ نَحْوَهُ."_qs,
             u"ابن نمير | ابي + ابو معاويه | الاعمش"_qs},
            {"bukhari 1012",
             u"حَدَّثَنَا عَلِيُّ بْنُ عَبْدِ اللَّهِ، قَالَ حَدَّثَنَا سُفْيَانُ، قَالَ عَبْدُ اللَّهِ بْنُ أَبِي بَكْرٍ أَنَّهُ سَمِعَ عَبَّادَ بْنَ تَمِيمٍ، يُحَدِّثُ أَبَاهُ عَنْ عَمِّهِ عَبْدِ اللَّهِ بْنِ زَيْدٍ"_qs,
             u"علي بن عبد الله | سفيان | عبد الله بن ابي بكر | عباد بن تميم | عمه عبد الله بن زيد"_qs},
            {"a client's patron is no man of the chain",
             u"حَدَّثَنَا يَحْيَى بْنُ سُلَيْمَانَ، قَالَ حَدَّثَنِي ابْنُ وَهْبٍ، أَخْبَرَنَا عَمْرٌو، أَنَّ أَبَا النَّضْرِ، حَدَّثَهُ عَنْ نَافِعٍ، مَوْلَى أَبِي قَتَادَةَ وَأَبِي صَالِحٍ مَوْلَى التَّوْأَمَةِ سَمِعْتُ أَبَا قَتَادَةَ، قَالَ"_qs,
             u"يحيي بن سليمان | ابن وهب | عمرو | ابا النضر | نافع + ابي صالح | ابا قتاده"_qs},
};

// Finds a chain by its exact label, so that the tests below need not repeat the text.
QString isnadOf(const char *label)
{
    for (const Row &r : kRows) {
        if (qstrcmp(r.label, label) == 0)
            return r.isnad;
    }
    // A misspelt label aborts the whole program instead of letting a test run on an empty chain.
    // qFatal does not return, so no value is needed after it.
    qFatal("no isnad %s", label);
}

// Writes a parse in the notation of Row::expected. Mentions with slots 0, 1, 1, 2 come out as "a |
// b + c | d". Each mention must have at least one form, since the first one is taken unchecked.
QString render(const IsnadParse &p)
{
    QStringList routes;
    for (const IsnadRoute &r : p.routes) {
        QStringList positions;
        // Starts below the first slot, 0, so the first mention opens a position and
        // positions.last() is not called on an empty list. It is reset for each route because
        // slots count from 0 again in every route.
        int last = -1;
        for (const IsnadMention &m : r.mentions) {
            // Only neighbours are compared, so parallel teachers must follow one another in the
            // list. A gap in the slot numbers does not show: 0, 2 renders like 0, 1.
            if (m.slot == last)
                positions.last() += u" + "_qs + m.forms.first();
            else
                positions << m.forms.first();
            last = m.slot;
        }
        // A route without mentions still adds an empty piece, so next to other routes it leaves a
        // stray ح and fails the comparison.
        routes << positions.join(u" | "_qs);
    }
    return routes.join(u" ح "_qs);
}

} // namespace

// Qt Test calls each _data slot before the test of the same name. Every test parses its chains
// anew, so the order of the tests does not matter.
class TestIsnadSplitter : public QObject
{
    Q_OBJECT

private slots:
    void routes_data();
    void routes();
    void spansAreTheWrittenText();
    void transmissionWords();
    void nameForms_data();
    void nameForms();
    void backReferences_data();
    void backReferences();
};

// Turns every entry of the table into a test row. Several entries pin where a route begins: in
// "bukhari 1464" a full stop starts a new one without ح. In "bukhari 3519" the second chain opens
// with "and from Sufyan", and the expected route repeats Thabit ibn Muhammad, the man before
// Sufyan in the first.
void TestIsnadSplitter::routes_data()
{
    QTest::addColumn<QString>("isnad");
    QTest::addColumn<QString>("expected");
    for (const Row &r : kRows)
        QTest::newRow(r.label) << r.isnad << r.expected;
}

// Comparing one string per chain catches a lost, added or misplaced name, a wrong join of teachers
// and a wrong number of routes at once. In "bukhari 6" يُونُسُ، وَمَعْمَرٌ must give one position,
// يونس + معمر, and not two.
void TestIsnadSplitter::routes()
{
    QFETCH(QString, isnad);
    QFETCH(QString, expected);
    // Not every name in a chain is a transmitter. In "muslim 84" the patron after مَوْلَى is left
    // out, yet the same man is kept where عَنْ introduces him. In "bukhari 1012" the father who is
    // being told the report is skipped, and in "bukhari 15" the Prophet closes the route without
    // being a mention.
    QCOMPARE(render(splitIsnad(isnad)), expected);
}

// Offsets count in the string as given, not in its normalised form. They must hold for every
// mention, including a man repeated at the head of a second route, as in "bukhari 3519".
void TestIsnadSplitter::spansAreTheWrittenText()
{
    for (const Row &r : kRows) {
        for (const IsnadRoute &route : splitIsnad(r.isnad).routes) {
            for (const IsnadMention &m : route.mentions) {
                QCOMPARE(r.isnad.mid(m.start, m.length), m.text);
                // A comma is cut off at the edges of a mention but kept inside it, as in ابْنُ،
                // بَشَّارٍ. The label is the message because the table is walked in one test,
                // where nothing else names the failing chain.
                QVERIFY2(!m.text.startsWith(u'،') && !m.text.endsWith(u'،'), r.label);
            }
        }
    }
}

// Checks via, the Latin key of the word that introduces a man. In "bukhari 1" the words أَنَّهُ
// سَمِعَ before Alqama give samia, and يَقُولُ سَمِعْتُ before Umar gives samitu; a قَالَ before
// حَدَّثَنَا does not change the key.
void TestIsnadSplitter::transmissionWords()
{
    const IsnadParse p = splitIsnad(isnadOf("bukhari 1"));
    QStringList vias;
    for (const IsnadMention &m : p.routes.first().mentions)
        vias << m.via;
    QCOMPARE(vias, (QStringList{u"haddathana"_qs, u"haddathana"_qs, u"haddathana"_qs,
                                u"akhbarani"_qs, u"samia"_qs, u"samitu"_qs}));
    // Only Umar is followed by رضى الله عنه. The blessing sets this flag and stays out of his
    // name, which the table expects as plain عمر بن الخطاب.
    QVERIFY(p.routes.first().mentions.last().praised);
    QVERIFY(!p.routes.first().mentions.first().praised);

    // Parallel teachers before "قالا" take the word that introduced the first.
    const IsnadParse muslim = splitIsnad(isnadOf("muslim 1"));
    QCOMPARE(muslim.routes.size(), 2);
    QCOMPARE(muslim.routes.at(1).mentions.at(1).via, u"haddathana"_qs);
    // The index counts men and the slot counts positions: Ibn Bashshar is the second mention of
    // the route but shares slot 0 with Muhammad ibn al-Muthanna.
    QCOMPARE(muslim.routes.at(1).mentions.at(1).slot, 0);
}

// Route and index are zero-based, and index counts mentions, not positions. The order of the forms
// is part of the expectation: the fullest reading of the written words comes first, which is also
// the one render prints, and shorter or glossed readings follow.
void TestIsnadSplitter::nameForms_data()
{
    QTest::addColumn<QString>("isnad");
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("forms");
    QTest::addColumn<QString>("relation");

    // The comma between kunya and ism stays in the text but not in the forms. The whole comes
    // first, then each part, as either part alone may name him elsewhere.
    QTest::newRow("kunya, comma, ism")
        << isnadOf("muslim 8") << 0 << 0 << u"أَبُو خَيْثَمَةَ، زُهَيْرُ بْنُ حَرْبٍ"_qs
        << QStringList{u"ابو خيثمه زهير بن حرب"_qs, u"ابو خيثمه"_qs, u"زهير بن حرب"_qs}
        << QString();
    // Here the comma splits a single name. Neither half names the man, so the joined form is the
    // only one.
    QTest::newRow("comma inside a name") << isnadOf("muslim 1") << 1 << 1 << u"ابْنُ، بَشَّارٍ"_qs
                                         << QStringList{u"ابن بشار"_qs} << QString();
    // عَبْدُاللَّهِ is written as one word here and becomes two in the forms. The entry "bukhari
    // 1, words apart" expects the same first form from the two-word spelling.
    QTest::newRow("shuhra before the ism")
        << isnadOf("bukhari 1") << 0 << 0 << u"الْحُمَيْدِيُّ عَبْدُاللَّهِ بْنُ الزُّبَيْرِ"_qs
        << QStringList{u"الحميدي عبد الله بن الزبير"_qs, u"الحميدي"_qs, u"عبد الله بن الزبير"_qs}
        << QString();
    // The gloss between the dashes is neither part of the text nor a mention of its own. It adds a
    // second form, in which its ابن turns into بن after the name.
    QTest::newRow("gloss yani") << isnadOf("muslim 2") << 0 << 1 << u"إِسْمَاعِيلُ"_qs
                                << QStringList{u"اسماعيل"_qs, u"اسماعيل بن عليه"_qs} << QString();
    QTest::newRow("gloss wa-huwa") << isnadOf("muslim 10") << 0 << 2 << u"عُمَارَةَ"_qs
                                   << QStringList{u"عماره"_qs, u"عماره بن القعقاع"_qs} << QString();
    // Index 5 counts the two teachers at the head, Bahz, Shuba and Muhammad ibn Uthman before him.
    // Here the bare ابوه is one of the forms.
    QTest::newRow("father, comma, name")
        << isnadOf("muslim 13") << 0 << 5 << u"أَبُوهُ، عُثْمَانُ"_qs
        << QStringList{u"ابوه عثمان"_qs, u"ابوه"_qs, u"عثمان"_qs} << u"father"_qs;
    // Without a name the word itself is the only form, and the relation marks it as a kinship
    // word.
    QTest::newRow("his father") << isnadOf("bukhari 2") << 0 << 3 << u"أَبِيهِ"_qs
                                << QStringList{u"ابيه"_qs} << u"father"_qs;
    // Unlike the father above, the bare عمه is not offered as a form, only the whole and the name.
    QTest::newRow("uncle and his name")
        << isnadOf("bukhari 1012") << 0 << 4 << u"عَمِّهِ عَبْدِ اللَّهِ بْنِ زَيْدٍ"_qs
        << QStringList{u"عمه عبد الله بن زيد"_qs, u"عبد الله بن زيد"_qs} << u"uncle"_qs;
    // أَبِي could also open a kunya. Since وَأَبُو مُعَاوِيَةَ follows, it must stand alone as the
    // father and not run into the next man's name.
    QTest::newRow("father alone before a second man")
        << isnadOf("muslim 1024/3") << 0 << 1 << u"أَبِي"_qs << QStringList{u"ابي"_qs}
        << u"father"_qs;
}

void TestIsnadSplitter::nameForms()
{
    QFETCH(QString, isnad);
    QFETCH(int, route);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QStringList, forms);
    QFETCH(QString, relation);
    // Copies the mention, because the parse it comes from is a temporary that is gone after this
    // statement; a reference would dangle.
    const IsnadMention m = splitIsnad(isnad).routes.at(route).mentions.at(index);
    QCOMPARE(m.text, text);
    QCOMPARE(m.forms, forms);
    QCOMPARE(m.relation, relation);
}

// Gives the flags expected for the whole parse, whether its last route joins an earlier one, and
// whether the Prophet is reached. The flags are cast to int, which a test column can hold without
// registering the enum.
void TestIsnadSplitter::backReferences_data()
{
    QTest::addColumn<QString>("isnad");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("joinsEarlier");
    QTest::addColumn<bool>("prophet");

    // Two phrases set two flags: بِهَذَا الإِسْنَادِ gives ThisIsnad and مِثْلَهُ gives Like.
    QTest::newRow("this isnad, like it")
        << isnadOf("muslim 9/2") << int(IsnadParse::ThisIsnad | IsnadParse::Like) << false << false;
    // جَمِيعًا links two teachers within one route, so there is no earlier route to join.
    QTest::newRow("together") << isnadOf("muslim 9") << int(IsnadParse::Together) << false << false;
    // كِلاَهُمَا says that both routes go on through Abu Malik. He is listed only in the second,
    // and joinsEarlier records that the first continues there as well.
    QTest::newRow("both after a tahwil")
        << isnadOf("muslim 23") << int(IsnadParse::BothOfThem) << true << false;
    // نَحْوَهُ stands in the middle of the chain here: it sets the flag but does not end the
    // route, as two more men follow it in the expected names. A ح alone does not set joinsEarlier
    // either.
    QTest::newRow("like it, chain goes on")
        << isnadOf("bukhari 6") << int(IsnadParse::Like) << false << false;
    QTest::newRow("the Prophet ends a route") << isnadOf("bukhari 15") << 0 << false << true;
    // Names nobody, yet the parse must still hold one route, because the test below calls
    // routes.last().
    QTest::newRow("his isnad") << u"وَبِإِسْنَادِهِ قَالَ"_qs << int(IsnadParse::HisIsnad) << false << false;
    QTest::newRow("plain chain") << isnadOf("bukhari 2") << 0 << false << false;
}

void TestIsnadSplitter::backReferences()
{
    QFETCH(QString, isnad);
    QFETCH(int, flags);
    QFETCH(bool, joinsEarlier);
    QFETCH(bool, prophet);
    const IsnadParse p = splitIsnad(isnad);
    // Compares the whole set of flags, so an extra flag fails as well as a missing one.
    QCOMPARE(int(p.backRefs), flags);
    QCOMPARE(p.routes.last().joinsEarlier, joinsEarlier);
    // The call answers for the parse as a whole; the field of the same name, read below, belongs
    // to a single route.
    QCOMPARE(p.reachesProphet(), prophet);
    if (prophet) {
        // The route that reached him ended there; the next began after the ح.
        QVERIFY(p.routes.first().reachesProphet);
        QCOMPARE(p.routes.size(), 2);
    }
}

// Needs no application object, as the chains are in the source and nothing here uses an event
// loop. The moc include has to stay below the class, since the generated code needs its full
// definition.
QTEST_APPLESS_MAIN(TestIsnadSplitter)

#include "tst_isnad_splitter.moc"
