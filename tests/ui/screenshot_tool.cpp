// Renders the application's screens to PNG files: the real UI over the real packaged
// database, in a fresh support folder, at three widths and in the three themes.
//
//   tessarin-screenshots OUTPUT_DIR
//
// Run it under Xvfb (scripts/screenshots.sh does), so that the real OpenGL path draws.

#include "core/app_settings.h"
#include "platform/platform_services.h"
#include "ui/app_fonts.h"
#include "ui/ornath_app_state.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

QString g_out;
int g_count = 0;

void settle(int ms = 400)
{
    QTest::qWait(ms);
}

void grab(QQuickWindow *window, const QString &name)
{
    settle(450); // past the 200 ms cross-fade
    const QString path = QDir(g_out).filePath(name + QStringLiteral(".png"));
    if (!window->grabWindow().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    ++g_count;
}

template <typename T = QQuickItem>
T *find(QObject *root, const char *name)
{
    return root->findChild<T *>(QString::fromLatin1(name));
}

void click(QQuickWindow *window, QQuickItem *item)
{
    if (!item)
        return;
    const QPointF c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, c.toPoint());
    settle(200);
}

QString themeName(int mode)
{
    return QStringList{QStringLiteral("warm"), QStringLiteral("light"), QStringLiteral("dark")}.at(mode);
}

// The start-up page on its own, in both forms.
void startupScreens(QQmlEngine &engine)
{
    for (int mode = 0; mode < 3; ++mode) {
        for (const bool error : {false, true}) {
            QQmlComponent c(&engine);
            c.setData(QStringLiteral(
                          "import QtQuick\nimport QtQuick.Controls\nimport App\n"
                          "ApplicationWindow { width: 1000; height: 700; visible: true;\n"
                          " LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true;\n"
                          " ThemeFader { theme: AppThemes.forMode(%1) }\n"
                          " color: Theme.pageBackground\n"
                          " StartupScreen { anchors.fill: parent; progressMessage: \"جاري فتح الفهارس...\";"
                          " errorText: \"%2\" } }")
                          .arg(mode)
                          .arg(error ? QStringLiteral("SQLite error 26 (extended 26) while opening the "
                                                      "database: file is not a database")
                                     : QString())
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/App/screenshot.qml")));
            std::unique_ptr<QObject> obj(c.create());
            if (!obj) {
                std::fprintf(stderr, "%s\n", qPrintable(c.errorString()));
                return;
            }
            grab(qobject_cast<QQuickWindow *>(obj.get()),
                 QStringLiteral("startup-%1-%2").arg(error ? "error" : "progress", themeName(mode)));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: tessarin-screenshots OUTPUT_DIR\n", stderr);
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Arabic));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerAppFonts();
    QGuiApplication::setFont(QFont(QStringLiteral("Amiri")));

    QTemporaryDir home;
    const QString assets = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../assets"));
    PlatformServices platform(home.filePath(QStringLiteral("prefs.json")),
                              home.filePath(QStringLiteral("support")), assets);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    startupScreens(engine);

    engine.setInitialProperties({{QStringLiteral("platform"), QVariant::fromValue(&platform)}});
    engine.load(QUrl(QStringLiteral("qrc:/App/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    auto *state = window->findChild<OrnathAppState *>();
    if (!QTest::qWaitFor([&] { return state->ready() || !state->errorText().isEmpty(); }, 60000)
        || !state->ready()) {
        std::fprintf(stderr, "start-up failed: %s\n", qPrintable(state->errorText()));
        return 1;
    }
    AppSettings *settings = state->settings();

    for (int mode = 0; mode < 3; ++mode) {
        settings->setThemeMode(AppThemeMode(mode));
        const QString theme = themeName(mode);
        auto pop = [&] { QMetaObject::invokeMethod(window, "goBack"); settle(600); };

        for (const int width : {800, 1000, 1280}) {
            window->resize(width, 760);
            settle();
            grab(window, QStringLiteral("shell-%1-%2").arg(width).arg(theme));
        }
        window->resize(1280, 800);
        settle();

        // A search with highlighted results.
        auto *field = find<QQuickItem>(window, "queryField");
        field->setProperty("text", QStringLiteral("إنما الأعمال بالنيات"));
        QMetaObject::invokeMethod(field, "accepted");
        settle(600);
        grab(window, QStringLiteral("search-%1").arg(theme));

        // Bookmark the first two results, then the bookmarks page.
        if (mode == 0) {
            const auto buttons = window->findChildren<QQuickItem *>(QStringLiteral("bookmarkButton"));
            for (int i = 0; i < buttons.size() && i < 2; ++i)
                click(window, buttons.at(i));
        }
        click(window, find(window, "bookmarksButton"));
        settle(600);
        grab(window, QStringLiteral("bookmarks-%1").arg(theme));
        pop();

        // A hadith page: the first result card's open action.
        const auto cards = window->findChildren<QQuickItem *>(QStringLiteral("matnText"));
        if (!cards.isEmpty()) {
            click(window, cards.first());
            settle(600);
            grab(window, QStringLiteral("hadith-%1").arg(theme));
            pop();
        }

        // The books section, the index of al-Bukhari, and the hadiths of its first book.
        click(window, find(window, "railDestination1"));
        grab(window, QStringLiteral("books-%1").arg(theme));
        click(window, find(window, "collection1"));
        settle(600);
        grab(window, QStringLiteral("book-index-%1").arg(theme));
        const auto books = find(window, "booksList");
        if (books) {
            QQuickItem *content = books->property("contentItem").value<QQuickItem *>();
            if (content && !content->childItems().isEmpty()) {
                const QPointF p = books->mapToScene(QPointF(books->width() / 2, 40));
                QTest::mouseClick(window, Qt::LeftButton, {}, p.toPoint());
                settle(800);
                grab(window, QStringLiteral("book-hadiths-%1").arg(theme));
                pop();
            }
        }
        pop();
        click(window, find(window, "railDestination0"));
        field->setProperty("text", QString());
        QMetaObject::invokeMethod(field, "accepted");
    }
    std::printf("%d screenshots in %s\n", g_count, qPrintable(g_out));
    return 0;
}
