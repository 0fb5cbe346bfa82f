/*
 * Checks the Arabic labels and the colours that the model helpers give for stored codes, and the
 * reference line that a hadith record composes from its fields. The helpers are called directly
 * with plain values, with no database or file. The two tables each include codes that no entry
 * matches, since falling back is part of what the helpers promise.
 */
#include "data/models.h"

#include <QTest>

class TestModels : public QObject
{
    Q_OBJECT
private slots:
    void gradeTiers_data();
    void gradeTiers();
    void catalogLabels_data();
    void catalogLabels();
    void formattedReference();
};

// The last three rows share one label and one colour: "unknown", an empty tier and a tier in other
// letter case all end up as undetermined.
void TestModels::gradeTiers_data()
{
    QTest::addColumn<QString>("tier");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("prophet") << u"prophet"_qs << u"النبي \uFDFA"_qs << QRgb(0xFF0D4F3C);
    QTest::newRow("compiler") << u"compiler"_qs << u"المصنف"_qs << QRgb(0xFF1F4E78);
    QTest::newRow("sahabi") << u"sahabi"_qs << u"صحابي"_qs << QRgb(0xFF7C3AED);
    QTest::newRow("thiqah") << u"thiqah"_qs << u"ثقة"_qs << QRgb(0xFF15803D);
    QTest::newRow("saduq") << u"saduq"_qs << u"صدوق"_qs << QRgb(0xFFD97706);
    QTest::newRow("weak") << u"weak"_qs << u"ضعيف"_qs << QRgb(0xFFDC2626);
    QTest::newRow("unknown") << u"unknown"_qs << u"غير محدد"_qs << QRgb(0xFF6B7280);
    QTest::newRow("empty") << QString() << u"غير محدد"_qs << QRgb(0xFF6B7280);
    QTest::newRow("case differs") << u"Thiqah"_qs << u"غير محدد"_qs << QRgb(0xFF6B7280);
}

void TestModels::gradeTiers()
{
    QFETCH(QString, tier);
    QFETCH(QString, label);
    QFETCH(QRgb, color);
    QCOMPARE(gradeTierLabelAr(tier), label);
    // Compared as 0xAARRGGBB numbers, so the alpha byte counts too; each expected value starts
    // with FF, fully opaque.
    QCOMPARE(gradeTierColor(tier).rgba(), color);
}

// Covers two helpers in one table: language chooses between the language and the category labels.
void TestModels::catalogLabels_data()
{
    QTest::addColumn<bool>("language");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");
    QTest::newRow("ar") << true << u"ar"_qs << u"العربية"_qs;
    QTest::newRow("ar-en") << true << u"ar-en"_qs << u"عربي / إنجليزي"_qs;
    QTest::newRow("multilingual") << true << u"multilingual"_qs << u"متعدد اللغات"_qs;
    // A code without a label is returned as it came, so the reader still sees something. Matching
    // is case-sensitive, as "Sharh" below shows.
    QTest::newRow("unknown language") << true << u"de"_qs << u"de"_qs;
    QTest::newRow("sharh") << false << u"sharh"_qs << u"الشروح"_qs;
    QTest::newRow("mustalah") << false << u"mustalah"_qs << u"مصطلح الحديث"_qs;
    QTest::newRow("case differs") << false << u"Sharh"_qs << u"Sharh"_qs;
}

void TestModels::catalogLabels()
{
    QFETCH(bool, language);
    QFETCH(QString, code);
    QFETCH(QString, label);
    QCOMPARE(language ? catalogLanguageLabelAr(code) : catalogCategoryLabelAr(code), label);
}

// Only the three fields that the line is made of are set: title, dash, number, then the book in
// brackets.
void TestModels::formattedReference()
{
    HadithRecord h;
    h.collectionTitleAr = u"صحيح البخاري"_qs;
    h.hadithNumber = u"7"_qs;
    h.bookTitleAr = u"كتاب بدء الوحي"_qs;
    QCOMPARE(h.formattedReference(), u"صحيح البخاري \u2014 حديث رقم 7 (كتاب بدء الوحي)"_qs);
}

QTEST_APPLESS_MAIN(TestModels)
#include "tst_models.moc"
