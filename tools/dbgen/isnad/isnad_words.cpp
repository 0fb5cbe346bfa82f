#include "isnad/isnad_words.h"

namespace isnad_words {

const QSet<QString> &nameConnectors()
{
    static const QSet<QString> s{u"بن"_qs,  u"ابن"_qs, u"بنت"_qs, u"ابي"_qs, u"ابو"_qs,
                                 u"ابا"_qs, u"ام"_qs,  u"عبد"_qs, u"ذي"_qs,  u"ذو"_qs};
    return s;
}

const QHash<QString, QString> &relations()
{
    static const QHash<QString, QString> h{
        {u"ابيه"_qs, u"father"_qs},      {u"ابوه"_qs, u"father"_qs},
        {u"ابي"_qs, u"father"_qs},       {u"ابيها"_qs, u"father"_qs},
        {u"ابيهما"_qs, u"father"_qs},    {u"اباه"_qs, u"father"_qs},
        {u"اخاه"_qs, u"brother"_qs},     {u"امه"_qs, u"mother"_qs},
        {u"امها"_qs, u"mother"_qs},      {u"امي"_qs, u"mother"_qs},
        {u"جده"_qs, u"grandfather"_qs},  {u"جدي"_qs, u"grandfather"_qs},
        {u"جدته"_qs, u"grandmother"_qs}, {u"عمه"_qs, u"uncle"_qs},
        {u"عمي"_qs, u"uncle"_qs},        {u"خاله"_qs, u"maternal uncle"_qs},
        {u"اخيه"_qs, u"brother"_qs},     {u"اخي"_qs, u"brother"_qs},
        {u"اخته"_qs, u"sister"_qs},      {u"مولاه"_qs, u"client"_qs},
    };
    return h;
}

const QSet<QString> &unnamedWords()
{
    static const QSet<QString> s{u"رجل"_qs,     u"رجلا"_qs, u"غير"_qs,     u"بعض"_qs,   u"شيخ"_qs,
                                 u"اصحابنا"_qs, u"فلان"_qs, u"فلانا"_qs,   u"امراه"_qs, u"من"_qs,
                                 u"ناس"_qs,     u"ناسا"_qs, u"اعرابيا"_qs, u"الثقه"_qs, u"غيره"_qs};
    return s;
}

const QSet<QString> &wawNames()
{
    static const QSet<QString> s{u"وكيع"_qs,  u"وهيب"_qs, u"وهب"_qs,  u"واقد"_qs, u"وايل"_qs,
                                 u"ورقاء"_qs, u"ورقا"_qs, u"وحشي"_qs, u"وبره"_qs, u"وراد"_qs,
                                 u"واصل"_qs,  u"وضاح"_qs, u"وردان"_qs};
    return s;
}

const QHash<QString, QString> &introVerbs()
{
    static const QHash<QString, QString> intro{
        {u"حدثنا"_qs, u"haddathana"_qs},  {u"حدثناه"_qs, u"haddathana"_qs},
        {u"حدثني"_qs, u"haddathani"_qs},  {u"حدثنيه"_qs, u"haddathani"_qs},
        {u"اخبرنا"_qs, u"akhbarana"_qs},  {u"اخبرناه"_qs, u"akhbarana"_qs},
        {u"اخبرني"_qs, u"akhbarani"_qs},  {u"اخبرنيه"_qs, u"akhbarani"_qs},
        {u"حدثتنا"_qs, u"haddathana"_qs}, {u"حدثتني"_qs, u"haddathani"_qs},
        {u"اخبرتنا"_qs, u"akhbarana"_qs}, {u"اخبرتني"_qs, u"akhbarani"_qs},
        {u"انبانا"_qs, u"anbaana"_qs},    {u"انباني"_qs, u"anbaani"_qs},
        {u"سمعت"_qs, u"samitu"_qs},       {u"سمعنا"_qs, u"samitu"_qs},
        {u"سمع"_qs, u"samia"_qs},         {u"سمعا"_qs, u"samia"_qs},
        {u"سمعوا"_qs, u"samia"_qs},       {u"عن"_qs, u"an"_qs},
        {u"ان"_qs, u"anna"_qs},           {u"انه"_qs, u"anna"_qs},
        {u"انها"_qs, u"anna"_qs},         {u"انهما"_qs, u"anna"_qs},
        {u"انهم"_qs, u"anna"_qs},         {u"قال"_qs, u"qala"_qs},
        {u"قالت"_qs, u"qala"_qs},         {u"يقول"_qs, u"qala"_qs},
        {u"تقول"_qs, u"qala"_qs},
    };
    return intro;
}

const QSet<QString> &jointVerbs()
{
    static const QSet<QString> joint{u"قالا"_qs, u"قالوا"_qs};
    return joint;
}

const QSet<QString> &endVerbs()
{
    static const QSet<QString> end{u"حدثه"_qs,  u"حدثهم"_qs, u"اخبره"_qs, u"اخبرهم"_qs,
                                   u"يحدث"_qs,  u"يخبر"_qs,  u"حدثها"_qs, u"اخبرها"_qs,
                                   u"يحدثه"_qs, u"سمعه"_qs,  u"حدث"_qs,   u"يرفعه"_qs,
                                   u"رفعه"_qs,  u"يبلغ"_qs,  u"يرويه"_qs};
    return end;
}

const QSet<QString> &likeWords()
{
    static const QSet<QString> s{u"مثله"_qs,  u"بمثله"_qs, u"بمثل"_qs,   u"نحوه"_qs,
                                 u"بنحوه"_qs, u"بنحو"_qs,  u"بمعناه"_qs, u"مثل"_qs};
    return s;
}

const QSet<QString> &ownHearingKeys()
{
    static const QSet<QString> heard{QStringLiteral("haddathana"), QStringLiteral("haddathani"),
                                     QStringLiteral("akhbarana"),  QStringLiteral("akhbarani"),
                                     QStringLiteral("anbaana"),    QStringLiteral("anbaani"),
                                     QStringLiteral("samitu")};
    return heard;
}

const QSet<QString> &kashifKinWords()
{
    static const QSet<QString> kin = {
        QStringLiteral("ابنه"), QStringLiteral("ابناه"), QStringLiteral("ابنته"),
        QStringLiteral("اخوه"), QStringLiteral("اخيه"),  QStringLiteral("ابوه"),
        QStringLiteral("ابيه"), QStringLiteral("حفيده"), QStringLiteral("مولاه")};
    return kin;
}

const QStringList &nameParticles()
{
    static const QStringList particles{
        QStringLiteral("ابي"), QStringLiteral("ابو"), QStringLiteral("ابا"), QStringLiteral("ابن"),
        QStringLiteral("ام"),  QStringLiteral("بن"),  QStringLiteral("عبد")};
    return particles;
}

const QHash<QString, QString> &transmissionWordsAr()
{
    static const QHash<QString, QString> words = {
        {QStringLiteral("haddathana"), QStringLiteral("حدثنا")},
        {QStringLiteral("haddathani"), QStringLiteral("حدثني")},
        {QStringLiteral("akhbarana"), QStringLiteral("أخبرنا")},
        {QStringLiteral("akhbarani"), QStringLiteral("أخبرني")},
        {QStringLiteral("anbaana"), QStringLiteral("أنبأنا")},
        {QStringLiteral("anbaani"), QStringLiteral("أنبأني")},
        {QStringLiteral("samitu"), QStringLiteral("سمعت")},
        {QStringLiteral("samia"), QStringLiteral("سمع")},
        {QStringLiteral("an"), QStringLiteral("عن")},
        {QStringLiteral("anna"), QStringLiteral("أن")},
        {QStringLiteral("qala"), QStringLiteral("قال")},
    };
    return words;
}

const QList<QStringList> &narrativeOpenings()
{
    static const QList<QStringList> openings = [] {
        QList<QStringList> out;
        // clang-format off
        for (const QString &p :
             {u"كنت جالسا مع"_qs, u"كنت جالسا عند"_qs, u"كنت جالسا الي"_qs, u"كنا جلوسا مع"_qs,
              u"كنا جلوسا عند"_qs, u"كنا جلوسا الي"_qs, u"كنت عند"_qs, u"كنا عند"_qs,
              u"كنت مع"_qs, u"كنا مع"_qs, u"بينا انا امشي مع"_qs, u"بينما انا امشي مع"_qs,
              u"بينا نحن عند"_qs, u"بينما نحن عند"_qs, u"سالت"_qs, u"سالنا"_qs, u"صليت خلف"_qs,
              u"صليت مع"_qs, u"صليت وراء"_qs, u"دخلت علي"_qs, u"دخلنا علي"_qs, u"اتيت"_qs,
              u"اتينا"_qs, u"رايت"_qs, u"شهدت"_qs, u"جلست الي"_qs, u"قال"_qs, u"قالت"_qs,
              u"ان"_qs, u"عن"_qs})
            // clang-format on
            out.append(p.split(u' '));
        return out;
    }();
    return openings;
}

const QSet<QString> &narrativeToWords()
{
    static const QSet<QString> s{u"قلت"_qs, u"فقلت"_qs, u"قلنا"_qs, u"قيل"_qs, u"فقيل"_qs};
    return s;
}

const QSet<QString> &narrativeLeads()
{
    static const QSet<QString> s{u"قال"_qs,  u"قالت"_qs, u"انه"_qs,
                                 u"انها"_qs, u"يقول"_qs, u"تقول"_qs};
    return s;
}

const QSet<QString> &narrativeAnnaVerbs()
{
    static const QSet<QString> s{u"قال"_qs,  u"قالت"_qs,  u"كان"_qs, u"كانت"_qs,
                                 u"حدثه"_qs, u"اخبره"_qs, u"سمع"_qs};
    return s;
}

const QHash<QString, QList<qint64>> &bareNameBearers()
{
    static const QHash<QString, QList<qint64>> h{
        {u"سفيان"_qs, {2445, 2451}},            // al-Thawri, Ibn Uyayna
        {u"عبد الله"_qs, {3613, 3570, 3694}},   // Ibn Mas'ud, Ibn al-Mubarak, Ibn Wahb
        {u"ابو معاويه"_qs, {5841}},             // Muhammad b. Khazim al-Darir
        {u"ثابت"_qs, {810}},                    // al-Bunani
        {u"حماد"_qs, {1498, 1499}},             // Ibn Zayd, Ibn Salama
        {u"هشام"_qs, {7302, 7299, 7289, 7309}}, // Ibn Urwa, al-Dastuwa'i, Ibn Hassan, Ibn Yusuf
        {u"الاسود"_qs, {509}},                  // Ibn Yazid al-Nakha'i
        {u"انس"_qs, {565}},                     // Ibn Malik
        {u"ليث"_qs, {5684}},                    // Ibn Sa'd
        {u"الشيباني"_qs, {2568}},               // Abu Ishaq Sulayman b. Abi Sulayman
        {u"عبيد الله"_qs, {4324, 4309}},        // al-Umari, Ibn Abd Allah b. Utba
        {u"محمد"_qs, {5947, 5787, 5945}},       // Ibn Sirin, Ghundar, Ibn Salam
        {u"الليث"_qs, {5684}},
        {u"الحسن"_qs, {1227, 1284}}, // al-Basri, Ibn Muhammad b. al-Hanafiyya
        // The Sahihs' "ابن إسحاق" is the author of the Maghazi, never another son of an Ishaq.
        {u"ابن اسحاق"_qs, {5725}},
    };
    return h;
}

const QList<std::pair<qint64, qint64>> &habitualTeachers()
{
    static const QList<std::pair<qint64, qint64>> pairs = [] {
        QList<std::pair<qint64, qint64>> out;
        const auto add = [&](std::initializer_list<qint64> students, qint64 teacher) {
            for (qint64 s : students)
                out.append({s, teacher});
        };
        // al-Thawri: al-Firyabi, Abu Nu'aym, Qabisa, Waki', Abu Ahmad al-Zubayri, Khallad b.
        // Yahya, Abu Hudhayfa, Thabit b. Muhammad, Ibn Mahdi, al-Qattan, Muhammad b. Kathir,
        // Ibn al-Mubarak, Abd al-Razzaq, Ubayd Allah b. Musa, Yahya b. Adam, Abu Dawud
        // al-Hafari, al-Husayn b. Hafs, Abd Allah b. al-Walid.
        add({6415, 5401, 5513, 7414, 6017, 1766, 7010, 829, 4018, 7557, 6252, 3570, 4064, 4345,
             7496, 4904, 1319, 3692},
            2445);
        // Ibn Uyayna: al-Humaydi, Ibn al-Madini, Qutayba, al-Musnadi, Ibn Abi Umar, Amr
        // al-Naqid, Ishaq b. Ibrahim, Yahya b. Yahya, Zuhayr, Musaddad, Sa'id b. Abd al-Rahman,
        // Ali b. Khashram, Abu Bakr b. Abi Shayba.
        add({3320, 4760, 5522, 3585, 6391, 5106, 332, 7668, 2042, 6598, 2348, 4729, 3575}, 2451);
        // Ibn Mas'ud: Abu Wa'il, Alqama, Masruq, al-Aswad, Abu l-Ahwas, Ubayda, Abu Ma'mar,
        // Abd al-Rahman b. Yazid.
        add({2816, 4681, 6601, 509, 5218, 4412, 3341, 4043}, 3613);
        // Ibn al-Mubarak: Abdan, Ibn Muqatil, Hibban b. Musa, Mu'adh b. Asad, Mardawayh,
        // Bishr b. Muhammad, Nu'aym b. Hammad, al-Hasan b. al-Rabi'.
        add({3465, 6318, 1077, 6723, 100, 701, 7166, 1241}, 3570);
        // Ibn Wahb: Ahmad b. Salih, Harmala, Abu l-Tahir, Yunus b. Abd al-A'la, Harun b.
        // Sa'id, Asbagh, Ahmad b. Isa, Yahya b. Sulayman.
        add({48, 1175, 85, 7907, 7230, 536, 86, 7564}, 3694);
        // Hammad b. Zayd: Sulayman b. Harb, Abu l-Nu'man, Musaddad, Qutayba, Abu l-Rabi',
        // al-Hajabi, Khalaf b. Hisham, Yahya b. Habib, Abu Kamil, Ahmad b. Abda.
        add({2545, 6226, 6598, 5522, 2556, 3449, 1737, 7526, 5426, 74}, 1498);
        // Hammad b. Salama: Affan, Bahz, Hajjaj b. al-Minhal, Musa b. Isma'il, Abd al-Samad,
        // Yazid b. Harun, Shayban b. Farrukh.
        add({4625, 771, 1137, 6943, 4080, 7789, 2834}, 1499);
        // al-Aswad b. Yazid: Ibrahim al-Nakha'i, Abu Ishaq, Umara b. Umayr, his son Abd
        // al-Rahman.
        add({270, 5065, 4856, 3803}, 509);
        // Hisham: al-Dastuwa'i from Qatada and Yahya b. Abi Kathir, Ibn Hassan from Ibn Sirin
        // and Hafsa, Ibn Urwa from his father and his wife Fatima.
        out.append({7299, 5518});
        out.append({7299, 7632});
        out.append({7289, 5947});
        out.append({7289, 8561});
        out.append({7302, 4561});
        out.append({7302, 8658});
        // Ibn Sirin: Ayyub, Ibn Awn, Hisham b. Hassan, Qatada, Khalid al-Hadhdha. Ghundar:
        // Bundar, Ibn al-Muthanna, Abu Bakr b. Abi Shayba, Ubayd Allah b. Mu'adh. Ibn Salam:
        // al-Bukhari himself.
        add({605, 3519, 7289, 5518, 1680}, 5947);
        add({5754, 6264, 3575, 4341}, 5787);
        add({5727}, 5945);
        // Ubayd Allah b. Umar al-Umari: al-Qattan, Ibn Numayr, Abu Usama, Abd al-A'la, Khalid
        // b. al-Harith, Abd al-Wahhab; from Nafi'. Ubayd Allah b. Abd Allah b. Utba: al-Zuhri's.
        add({7557, 3668, 1487, 3734, 1619, 4261}, 4324);
        out.append({4324, 7086});
        out.append({6296, 4309});
        // al-Hasan al-Basri: the Basrans Qatada, Yunus b. Ubayd, Jarir b. Hazim, Awf, Hisham
        // b. Hassan, Ibn Awn, Ayyub, Humayd al-Tawil, Mubarak b. Fadala, Abu l-Ashhab, al-A'lam,
        // Mansur b. Zadhan, Matar al-Warraq, Mu'alla b. Ziyad.
        add({5518, 7909, 911, 5215, 7289, 3519, 605, 1544, 6464, 935, 2066, 6898, 6699, 6804},
            1227);
        return out;
    }();
    return pairs;
}

const QStringList &devSetKinds()
{
    static const QStringList names = {
        QStringLiteral("سفيان"),      QStringLiteral("عبد الله"),
        QStringLiteral("أبو معاوية"), QStringLiteral("ثابت"),
        QStringLiteral("حماد"),       QStringLiteral("هشام"),
        QStringLiteral("الأسود"),     QStringLiteral("يحيى"),
        QStringLiteral("محمد"),       QStringLiteral("ابن أخي ابن شهاب"),
        QStringLiteral("الحسن")};
    return names;
}

} // namespace isnad_words
