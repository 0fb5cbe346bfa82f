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
        {u"ابيهما"_qs, u"father"_qs},    {u"امه"_qs, u"mother"_qs},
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

const QStringList &devSetKinds()
{
    static const QStringList names = {
        QStringLiteral("سفيان"), QStringLiteral("عبد الله"), QStringLiteral("أبو معاوية"),
        QStringLiteral("ثابت"),  QStringLiteral("حماد"),    QStringLiteral("هشام"),
        QStringLiteral("الأسود"), QStringLiteral("يحيى"),    QStringLiteral("محمد")};
    return names;
}

} // namespace isnad_words
