// Renders the application's screens to PNG files: the real UI over the real packaged
// database, in a fresh support folder, at three widths and in the three themes.
//
//   tessarin-screenshots OUTPUT_DIR
//
// Run it under Xvfb (scripts/screenshots.sh does). It draws with the renderer the program
// chooses; QSG_RHI_BACKEND=opengl draws through OpenGL instead.

#include "common/app_window.h"
#include "core/app_settings.h"
#include "sqlite_layer.h"
#include "ui/ornath_app_state.h"
#include "ui/screens/search_screen_state.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>

namespace {

// Set once in main(), before the first grab() builds a path from it.
QString g_out;
int g_count = 0;

void settle(int ms = 400)
{
    // qWait() keeps the event loop running, so bindings, animations and queued work go on; a plain
    // sleep would freeze them and the picture would show the old state.
    QTest::qWait(ms);
}

void grab(QQuickWindow *window, const QString &name)
{
    settle(450); // past the 200 ms cross-fade
    const QString path = QDir(g_out).filePath(name + QStringLiteral(".png"));
    // A failed save is reported and the run goes on with the next screen. Equal names overwrite
    // each other, so the callers put theme, width or state into the name.
    if (!window->grabWindow().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    ++g_count;
}

template <typename T = QQuickItem> T *find(QObject *root, const char *name)
{
    // Searches all descendants by objectName and gives null if there is none of type T. Objects
    // that are no visual items need find<QObject>.
    return root->findChild<T *>(QString::fromLatin1(name));
}

QString themeName(int mode)
{
    // The order has to follow AppThemeMode, since main() casts the same number to it. at() accepts
    // only 0 to 2.
    return QStringList{QStringLiteral("warm"), QStringLiteral("light"), QStringLiteral("dark")}.at(
        mode);
}

// The start-up page on its own, in both forms.
void startupScreens(QQmlEngine &engine)
{
    // Builds a small window of its own for each of the six pictures, three themes by two forms. It
    // needs the engine but no database, so main() can call it before the application has started.
    for (int mode = 0; mode < 3; ++mode) {
        // The form depends on errorText alone: empty shows the progress message, filled shows the
        // error.
        for (const bool error : {false, true}) {
            QQmlComponent c(&engine);
            c.setData(
                QStringLiteral(
                    "import QtQuick\nimport QtQuick.Controls\nimport App\n"
                    "ApplicationWindow { width: 1000; height: 700; visible: true;\n"
                    " LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true;\n"
                    " ThemeFader { theme: AppThemes.forMode(%1) }\n"
                    " color: Theme.pageBackground\n"
                    " StartupScreen { anchors.fill: parent; progressMessage: \"جاري فتح "
                    "الفهارس...\";"
                    " errorText: \"%2\" } }")
                    .arg(mode)
                    .arg(error ? QStringLiteral("SQLite error 26 (extended 26) while opening the "
                                                "database: file is not a database")
                               : QString())
                    .toUtf8(),
                QUrl(QStringLiteral("qrc:/App/screenshot.qml")));
            // Owns the window for one turn of the loop, so it is destroyed after its picture and
            // before the next one is created.
            std::unique_ptr<QObject> obj(c.create());
            if (!obj) {
                // A mistake in the QML text above would come up again in each turn, so the
                // remaining start-up pictures are given up; main() carries on.
                std::fprintf(stderr, "%s\n", qPrintable(c.errorString()));
                return;
            }
            grab(
                qobject_cast<QQuickWindow *>(obj.get()),
                QStringLiteral("startup-%1-%2").arg(error ? "error" : "progress", themeName(mode)));
        }
    }
}

// The sanad section's table, a narrator's page, al-Bukhari 1's tree and the largest
// tree zoomed out, at two widths.
void sanadScreens(QQuickWindow *window, QObject *shell, OrnathDatabase *db, const QString &theme,
                  qint64 largestTree)
{
    // The shell's methods are called by name with one QVariant. The wait is longer than usual so
    // that the new page has time to load and lay itself out.
    auto push = [&](const char *method, const QVariant &arg) {
        QMetaObject::invokeMethod(shell, method, Q_ARG(QVariant, arg));
        settle(900);
    };
    // Each opened page must be closed again, or the next one would lie on top of it and later
    // pictures would show the wrong page.
    auto back = [&] {
        QMetaObject::invokeMethod(window, "goBack");
        settle(500);
    };
    // Looked up once for both widths. A record that is not found leaves out its own pictures and
    // no others.
    const auto zuhri = db->searchNarrators(QStringLiteral("الزهري"));
    const auto bukhari1 = db->getHadithByCollectionAndNumber(1, QStringLiteral("1"));
    const auto largest = db->getHadithById(largestTree);
    for (const int width : {800, 1280}) {
        window->resize(width, 800);
        shell->setProperty("selectedSection", 2);
        // Puts the section back to mode 0, so the table picture does not depend on the mode it was
        // left in.
        if (auto *sanad = find<QObject>(window, "sanadScreen"))
            sanad->property("sanadState").value<QObject *>()->setProperty("mode", 0);
        grab(window, QStringLiteral("sanad-table-%1-%2").arg(width).arg(theme));
        if (!zuhri.isEmpty()) {
            // fromValue() wraps the narrator in a QVariant, the type Q_ARG names; invokeMethod()
            // matches methods by their argument types.
            QMetaObject::invokeMethod(find<QObject>(window, "sanadScreen"), "openNarrator",
                                      Q_ARG(QVariant, QVariant::fromValue(zuhri.first())));
            settle(900);
            grab(window, QStringLiteral("narrator-%1-%2").arg(width).arg(theme));
            back();
        }
        if (bukhari1) {
            push("openIsnad", QVariant::fromValue(*bukhari1));
            grab(window, QStringLiteral("tree-bukhari1-%1-%2").arg(width).arg(theme));
            back();
        }
        if (largest) {
            push("openIsnad", QVariant::fromValue(*largest));
            // The page on top of the navigation, not the section's embedded view.
            auto *top =
                find<QObject>(window, "navigation")->property("currentItem").value<QObject *>();
            if (auto *view = top ? find<QObject>(top, "isnadTreeView") : nullptr) {
                QObject *state = view->property("viewState").value<QObject *>();
                // Seven steps of 0.85 come to about 0.32, as 0.85 to the seventh power is 0.3206.
                for (int i = 0; i < 7; ++i)
                    QMetaObject::invokeMethod(state, "zoomBy", Q_ARG(qreal, 0.85));
            }
            grab(window, QStringLiteral("tree-largest-%1-%2").arg(width).arg(theme));
            back();
        }
    }
}

// The hadith whose stored tree has the most nodes.
qint64 largestTreeId(const QString &databasePath)
{
    try {
        sqlite::Connection db = sqlite::Connection::open(databasePath, sqlite::OpenMode::ReadOnly);
        // The second sort key settles ties by the lowest id, so the same database gives the same
        // picture on each run.
        sqlite::Statement s =
            db.prepare(QStringLiteral("SELECT hadith_id FROM hadith_isnad_trees"
                                      " ORDER BY node_count DESC, hadith_id LIMIT 1"));
        // 0 means that no tree is stored; a database error gives the same answer below. The caller
        // draws the tree only if the id leads to a hadith.
        return s.step() ? s.int64(0) : 0;
    } catch (const SqliteError &) {
        return 0;
    }
}

void invoke(QObject *target, const char *method, QGenericArgument a = {}, QGenericArgument b = {})
{
    // The arguments are optional, as empty ones are ignored by invokeMethod(). A missing target is
    // skipped, but the wait still takes place.
    if (target)
        QMetaObject::invokeMethod(target, method, a, b);
    settle(700);
}

// The lexicon section (home, a letter, a search that needs the fallbacks, an entry),
// the lookup page over a hadith, and the book guide with one book.
void lexiconAndCatalogue(QQuickWindow *window, QObject *shell, OrnathDatabase *db,
                         const QString &theme)
{
    auto back = [&] { invoke(window, "goBack"); };
    // The section is chosen first, and only then is its screen looked up.
    shell->setProperty("selectedSection", 3);
    QObject *screen = find<QObject>(window, "dictionaryScreen");
    auto *lexicon = screen ? screen->property("lexicon").value<QObject *>() : nullptr;
    // Without the lexicon object the function ends here, so the book guide's pictures are left out
    // as well.
    if (!lexicon)
        return;
    grab(window, QStringLiteral("lexicon-home-%1").arg(theme));
    invoke(lexicon, "loadLetter", Q_ARG(QString, QStringLiteral("ب")), Q_ARG(bool, true));
    grab(window, QStringLiteral("lexicon-letter-%1").arg(theme));
    invoke(lexicon, "lookUp", Q_ARG(QString, QStringLiteral("بالنيات")));
    grab(window, QStringLiteral("lexicon-search-%1").arg(theme));
    // Asks the database directly for the same word, because openEntry needs an entry object and
    // not a row of the list on screen.
    const auto entries = db->searchDictionary(QStringLiteral("بالنيات"));
    if (!entries.isEmpty()) {
        invoke(screen, "openEntry", Q_ARG(QVariant, QVariant::fromValue(entries.first())));
        grab(window, QStringLiteral("lexicon-entry-%1").arg(theme));
        back();
    }
    // The function runs once per theme, so the query is cleared to let the next home picture start
    // without it.
    invoke(lexicon, "clearQuery");

    if (auto hadith = db->getHadithById(10001000)) {
        shell->setProperty("selectedSection", 0);
        invoke(shell, "openHadith", Q_ARG(QVariant, QVariant::fromValue(*hadith)));
        // Calling the button's clicked signal runs its handler without a real mouse event.
        invoke(find<QObject>(window, "lexiconButton"), "clicked");
        grab(window, QStringLiteral("lexicon-lookup-%1").arg(theme));
        // Two pages are open, the lookup over the hadith, so two steps back are needed.
        back();
        back();
    }

    shell->setProperty("selectedSection", 4);
    auto *field = find<QQuickItem>(window, "catalogField");
    grab(window, QStringLiteral("catalog-%1").arg(theme));
    QObject *catalog = find<QObject>(window, "catalogScreen");
    auto *guide = catalog ? catalog->property("guide").value<QObject *>() : nullptr;
    if (field && guide) {
        field->setProperty("text", QStringLiteral("شرح"));
        grab(window, QStringLiteral("catalog-search-%1").arg(theme));
        // Empties the search again, so that row 0 below comes from the whole list and not from the
        // matches.
        field->setProperty("text", QString());
        settle();
        QObject *books = guide->property("books").value<QObject *>();
        auto *model = qobject_cast<QAbstractItemModel *>(books);
        if (model && model->rowCount() > 0) {
            // The role is written as a bare number, so it has to stay equal to the one under which
            // the model hands out the book itself.
            invoke(catalog, "openBook",
                   Q_ARG(QVariant, model->data(model->index(0, 0), Qt::UserRole + 1)));
            grab(window, QStringLiteral("catalog-book-%1").arg(theme));
            back();
        }
    }
    shell->setProperty("selectedSection", 0);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Exit codes: 2 for a missing argument, 1 for a failed start, 0 when the run reaches its end.
    if (argc < 2) {
        std::fputs("usage: tessarin-screenshots OUTPUT_DIR\n", stderr);
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);
    harness::useHostLocale();

    // Relative to the program and not to the working directory, so it can be started from
    // anywhere.
    const QString assets =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../assets"));
    harness::AppWindow ui;
    // Comes before start(), because these pages are drawn without the application's data.
    startupScreens(ui.engine());
    if (!ui.start(assets, 60000)) {
        std::fputs("start-up failed\n", stderr);
        return 1;
    }
    QQuickWindow *window = ui.window();
    OrnathAppState *state = ui.app();
    AppSettings *settings = state->settings();

    OrnathDatabase *db = state->database();
    QObject *shell = find<QObject>(window, "homeShell");
    // Found by its type, where the QML items are found by objectName.
    auto *search = window->findChild<SearchScreenState *>();
    auto *field = find<QQuickItem>(window, "queryField");
    // Like invoke(), but with a QVariant that may be left out. An invalid one selects the form
    // without arguments, so it cannot be used to pass an empty value. A missing target returns at
    // once, without the wait.
    auto call = [&](QObject *target, const char *method, const QVariant &arg = {}) {
        if (!target)
            return;
        if (arg.isValid())
            QMetaObject::invokeMethod(target, method, Q_ARG(QVariant, arg));
        else
            QMetaObject::invokeMethod(target, method);
        settle(700);
    };
    auto back = [&] { call(window, "goBack"); };

    // Read once, as the answer does not depend on the theme.
    const qint64 largestTree =
        largestTreeId(QDir(assets).filePath(QStringLiteral("db/ornath.sqlite")));

    // Two bookmarks from two collections for the bookmarks page.
    settings->toggleBookmark(20008000);
    settings->toggleBookmark(10001000);

    for (int mode = 0; mode < 3; ++mode) {
        settings->setThemeMode(AppThemeMode(mode));
        const QString theme = themeName(mode);

        shell->setProperty("selectedSection", 0);
        for (const int width : {800, 1000, 1280}) {
            window->resize(width, 760);
            settle();
            grab(window, QStringLiteral("shell-%1-%2").arg(width).arg(theme));
        }
        // Later pictures in this round rely on a known size, so the widths tried above must not
        // carry over.
        window->resize(1280, 800);
        settle();

        // A search with highlighted results.
        field->setProperty("text", QStringLiteral("إنما الأعمال بالنيات"));
        // Runs the query itself; the text set above is what the picture shows in the field.
        search->runSearch(QStringLiteral("إنما الأعمال بالنيات"));
        grab(window, QStringLiteral("search-%1").arg(theme));

        call(shell, "openBookmarks");
        grab(window, QStringLiteral("bookmarks-%1").arg(theme));
        back();

        // Without results there is no hadith to open, and only this picture is left out.
        if (search->results()->count() > 0) {
            call(shell, "openHadith",
                 search->results()->data(search->results()->index(0), HadithListModel::HadithRole));
            grab(window, QStringLiteral("hadith-%1").arg(theme));
            back();
        }
        // A Riyad al-Salihin hadith with its citation and its link to the Sahih.
        if (auto riyad = db->getHadithById(30001000)) {
            call(shell, "openHadith", QVariant::fromValue(*riyad));
            grab(window, QStringLiteral("hadith-riyad-%1").arg(theme));
            back();
        }

        // The books section, the index of al-Bukhari, and the hadiths of its second book.
        shell->setProperty("selectedSection", 1);
        grab(window, QStringLiteral("books-%1").arg(theme));
        // first() needs at least one collection. The books below are those of collection 1, so the
        // first collection has to be that one, or index and book would not belong together.
        call(find<QObject>(window, "booksScreen"), "openCollection",
             QVariant::fromValue(db->getCollections().first()));
        grab(window, QStringLiteral("book-index-%1").arg(theme));
        const auto books = db->getBooks(1);
        // The second book is at(1), which needs at least two.
        if (books.size() > 1) {
            call(find<QObject>(window, "bookIndexScreen"), "openBook",
                 QVariant::fromValue(books.at(1)));
            grab(window, QStringLiteral("book-hadiths-%1").arg(theme));
            back();
        }
        // Closes the index. The step back above closes the book's page and takes place only if one
        // was opened.
        back();

        // Ends with the window at 1280 by 800, the size at which the lexicon and book guide
        // pictures after it are taken.
        sanadScreens(window, shell, db, theme, largestTree);
        lexiconAndCatalogue(window, shell, db, theme);
    }
    // The narrowest window: the chip row scrolled to its last chip, which has the focus.
    settings->setThemeMode(AppThemeMode::warmPaper);
    shell->setProperty("selectedSection", 0);
    window->resize(420, 760);
    settle();
    // With the Tab reason, Qt Quick Controls treat the focus as keyboard focus and show it; plain
    // focus may leave no visible sign.
    if (auto *chip = find<QQuickItem>(window, "sanadChip"))
        chip->forceActiveFocus(Qt::TabFocusReason);
    grab(window, QStringLiteral("search-420-chip-focus"));

    // A wide screen at the largest reading size, with the keyboard focus on a card.
    settings->setThemeMode(AppThemeMode::warmPaper);
    // Kept until last, since the size stays in force and would change the pictures taken before.
    settings->setFontSize(AppSettings::maxFontSize);
    shell->setProperty("selectedSection", 0);
    window->resize(1920, 1000);
    field->setProperty("text", QStringLiteral("إنما الأعمال بالنيات"));
    search->runSearch(QStringLiteral("إنما الأعمال بالنيات"));
    settle();
    // currentItem is null when the list is empty; the picture is then taken without a focused
    // card.
    if (auto *card = find<QQuickItem>(window, "resultsList"))
        if (auto *first = card->property("currentItem").value<QQuickItem *>())
            first->forceActiveFocus(Qt::TabFocusReason);
    grab(window, QStringLiteral("search-1920-largest"));
    if (auto riyad = db->getHadithById(30001000)) {
        call(shell, "openHadith", QVariant::fromValue(*riyad));
        grab(window, QStringLiteral("hadith-1920-largest"));
        back();
    }

    std::printf("%d screenshots in %s\n", g_count, qPrintable(g_out));
    return 0;
}
