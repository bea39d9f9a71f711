// frmPellomarTester on the screen it gets: at a font and a scale that make the layout larger than
// the screen, every control is still reached and seen, by scrolling, Tab or its access key; a
// wider window gives the paths more room; a new font while it runs lays it out anew.
#include "window/qt/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fake_host.h"
#include "window/layout.h"

namespace pellomar {
namespace {

using testing::FakeHost;

// The fixture puts this path into the fake host's file list, so the tool counts as installed
// unless a test clears the list before loadAndShow().
constexpr const char* installedTool = "/opt/Korvalen/Pellomar/pellomar";

// The length is passed along because a string view promises no terminating zero.
QString qtName(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The window shown at the desktop font size of the row, started up with the tool installed.
class WindowOnScreenTest : public ::testing::TestWithParam<double> {
  protected:
    // The application font belongs to the whole process, so it is saved first. The window is built
    // last, when the row's font is already set and the host holds its files and folders.
    WindowOnScreenTest() : chosen(QApplication::font()) {
        QFont font = chosen;
        font.setPointSizeF(GetParam());
        QApplication::setFont(font);
        host.files = {installedTool};
        host.appDir = "/home/ada/tester";
        host.currentDir = "/home/ada/work";
        window = std::make_unique<MainWindow>(host);
    }
    // The window goes first, so that it is not laid out once more when the font changes back.
    // Later tests in the process then find the font they started with.
    ~WindowOnScreenTest() override {
        window.reset();
        QApplication::setFont(chosen);
    }

    // load() runs here and not in the constructor, so a test can still change the host beforehand.
    // The wait matters because QApplication::focusWidget() is null while no window of the program
    // is active, and the key tests send their keys to that widget.
    void loadAndShow() {
        window->load();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << "waited for the window";
    }

    // A missing name is recorded as a failure and null is returned, since ASSERT cannot be used in
    // a function that returns a value.
    QWidget* control(std::string_view name) {
        auto* widget = window->findChild<QWidget*>(qtName(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Found by its type alone, so it counts on the window holding one scroll area.
    QScrollArea* scroller() { return window->findChild<QScrollArea*>(); }
    QWidget* client() { return scroller()->widget(); }
    // Read from the minimum size, because the scrolled widget's actual size grows with a wider
    // window.
    QSize layoutSize() { return client()->minimumSize(); }
    // The work area less the window's frame: the most a client area can get.
    QSize room() {
        // With a work area of 800x600 and a frame that adds 2 and 30 pixels, the room is 798x570.
        return window->screen()->availableGeometry().size() -
               (window->frameGeometry().size() - window->size());
    }

    // mapTo needs area to be an ancestor of widget. Against the viewport the position turns
    // negative once the widget is scrolled off to the left or above.
    QRect placeIn(QWidget* widget, QWidget* area) {
        return QRect(widget->mapTo(area, QPoint(0, 0)), widget->size());
    }
    // Whole within what the scroll area shows, or as much of it as the view can hold.
    bool inView(QWidget* widget) {
        const QRect view = scroller()->viewport()->rect();
        const QRect place = placeIn(widget, scroller()->viewport());
        // In a view of 300x200, a control of 400x20 has to show 300x20 of itself. One of 100x20
        // starting at x = 250 shows only 50 of its width and fails.
        return view.intersected(place).size() == place.size().boundedTo(view.size());
    }
    void scrollToStart() {
        scroller()->horizontalScrollBar()->setValue(0);
        scroller()->verticalScrollBar()->setValue(0);
    }
    // Where nothing scrolls the maximum equals the current value, and this changes nothing.
    void scrollToEnd() {
        scroller()->horizontalScrollBar()->setValue(scroller()->horizontalScrollBar()->maximum());
        scroller()->verticalScrollBar()->setValue(scroller()->verticalScrollBar()->maximum());
    }

    // Tab once round from field 1 back to it; each control that takes the focus must be in view
    // then. Returns the controls visited.
    std::vector<std::string> tabRoundSeeingEach() {
        // Field 1 is where the round starts, so it is not recorded here but as the last stop,
        // which is the order tabStops() gives.
        control("txtInput1")->setFocus(Qt::TabFocusReason);
        std::vector<std::string> visited;
        // The test comes after the step because the round starts on the control that ends it. The
        // limit of 40 ends a round that never returns to field 1, and the list then differs from
        // the expected one.
        do {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            visited.push_back(focused->objectName().toStdString());
            EXPECT_TRUE(inView(focused)) << visited.back() << " focused by Tab, out of view";
        } while (QApplication::focusWidget() != control("txtInput1") && visited.size() < 40);
        return visited;
    }

    // The tab order of the table after field 1 and round to it again, without Open Log,
    // unavailable until a logged run.
    static std::vector<std::string> tabStops() {
        std::vector<std::string> stops;
        for (const Control* entry : tabOrder()) {
            if (entry->name != "cmdOpenLog") {
                stops.emplace_back(entry->name);
            }
        }
        // Stops 1, 2, 3 become 1, 2, 3, 1 and then 2, 3, 1. This matches a round from field 1 as
        // long as the table's order begins with it.
        stops.push_back(stops.front());
        stops.erase(stops.begin());
        return stops;
    }

    const QFont chosen;
    // Declared before the window, so it is destroyed after the window that was built on it.
    FakeHost host{linuxConventions()};
    std::unique_ptr<MainWindow> window;
};

TEST_P(WindowOnScreenTest, TheWindowIsItsLayoutWhereThatFitsAndTakesTheWorkAreaWhereNot) {
    loadAndShow();
    const QSize layout = layoutSize();
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << "window " << window->frameGeometry().width() << "x" << window->frameGeometry().height()
        << " on a work area of " << available.width() << "x" << available.height();
    // The two axes are judged apart: a layout too wide but low enough takes the full width only,
    // and its height goes unchecked below.
    const bool across = layout.width() > room().width();
    const bool down = layout.height() > room().height();
    if (!across && !down) {
        EXPECT_EQ(window->size(), layout) << "nothing changes where the layout fits";
        // Lets pending events run first, so that a scroll bar about to appear would be seen by the
        // checks that follow.
        QTest::qWait(0);
        EXPECT_FALSE(scroller()->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(scroller()->verticalScrollBar()->isVisible());
        return;
    }
    EXPECT_EQ(client()->size(), layout) << "the layout kept whole, to scroll";
    if (across) {
        EXPECT_EQ(window->width(), room().width()) << "the work area's whole width";
        // A scroll bar shows only after Qt has handled the layout events, hence a wait and not a
        // plain check.
        EXPECT_TRUE(QTest::qWaitFor([&] { return scroller()->horizontalScrollBar()->isVisible(); }))
            << "waited for the scroll bar across";
    }
    if (down) {
        EXPECT_EQ(window->height(), room().height()) << "the work area's whole height";
        EXPECT_TRUE(QTest::qWaitFor([&] { return scroller()->verticalScrollBar()->isVisible(); }))
            << "waited for the scroll bar down";
    }
}

TEST_P(WindowOnScreenTest, EveryControlLiesInTheScrolledAreaAndTabBringsEachIntoView) {
    loadAndShow();
    for (const Control& entry : controls()) {
        EXPECT_TRUE(client()->rect().contains(placeIn(control(entry.name), client())))
            << entry.name << " beyond the scrolled area";
    }
    // Starting from the far corner, the first stops of the round lie out of view on a small screen
    // and have to be scrolled back to.
    scrollToEnd();
    EXPECT_EQ(tabRoundSeeingEach(), tabStops());
}

TEST_P(WindowOnScreenTest, AnAccessKeyBringsItsButtonIntoView) {
    host.files.clear();  // Execute ends at its first check, with a box
    loadAndShow();
    // With no files the start-up may show boxes of its own, so Execute is recognised by a box
    // beyond this count.
    const std::size_t boxesOfTheStartUp = host.boxes.size();
    struct Row {
        const char* button;
        Qt::Key key;
        std::function<bool()> pressed;
    };
    // The counts of opened documents add up over the rows, so cmdOpen has to come before
    // cmdResult.
    const std::vector<Row> rows{
        {"cmdOpen", Qt::Key_O, [&] { return host.opened.size() == 1; }},
        {"cmdResult", Qt::Key_P, [&] { return host.opened.size() == 2; }},
        {"cmdExecute", Qt::Key_E, [&] { return host.boxes.size() > boxesOfTheStartUp; }},
    };
    for (const Row& row : rows) {
        control("txtInput1")->setFocus();
        scrollToStart();
        QTest::keyClick(QApplication::focusWidget(), row.key, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor(row.pressed)) << "waited for " << row.button << " to act";
        EXPECT_TRUE(inView(control(row.button))) << row.button;
    }
}

TEST_P(WindowOnScreenTest, WideningGrowsThePathFieldsAndTallerKeepsTheLayout) {
    loadAndShow();
    const QSize layout = layoutSize();
    // The comparison needs the layout at exactly its own size, also where the window opened
    // smaller than that.
    window->resize(layout.width(), layout.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return client()->size() == layout; }))
        << "waited for the client area at the layout's size";
    std::map<std::string, QRect> before;
    for (const Control& entry : controls()) {
        before[std::string(entry.name)] = control(entry.name)->geometry();
    }

    const int extra = 240;
    window->resize(layout.width() + extra, layout.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return client()->width() == layout.width() + extra; }))
        << "waited for the client area " << extra << " pixels wider";
    std::map<std::string, QRect> widened;
    for (const Control& entry : controls()) {
        const QRect was = before[std::string(entry.name)];
        const QRect now = widened[std::string(entry.name)] = control(entry.name)->geometry();
        EXPECT_EQ(now.top(), was.top()) << entry.name;
        EXPECT_EQ(now.height(), was.height()) << entry.name;
        if (entry.kind == ControlKind::TextBox && entry.field) {
            EXPECT_EQ(now.left(), was.left()) << entry.name;
            EXPECT_EQ(now.width(), was.width() + extra) << entry.name << " takes the width";
        } else {
            EXPECT_EQ(now.width(), was.width()) << entry.name;
        }
    }
    // Side by side in a row, every control keeps its order and no room between two shrinks;
    // each "..." stays at its field's right edge.
    for (const Control& one : controls()) {
        for (const Control& other : controls()) {
            const QRect a = before[std::string(one.name)];
            const QRect b = before[std::string(other.name)];
            // Two controls share a row when their vertical spans overlap: 10 to 29 and 25 to 44
            // do, 10 to 29 and 30 to 49 do not.
            const bool sameRow = a.top() <= b.bottom() && b.top() <= a.bottom();
            // Keeps each pair once, with one on the left and other on the right. Controls inside
            // the frame are compared only with each other, as their geometry is relative to
            // another parent.
            if (&one == &other || one.inFrame != other.inFrame || !sameRow ||
                b.left() <= a.left()) {
                continue;
            }
            const QRect wideA = widened[std::string(one.name)];
            const QRect wideB = widened[std::string(other.name)];
            EXPECT_GT(wideB.left(), wideA.left()) << other.name << " right of " << one.name;
            // QRect::right() is left plus width minus 1. A field at 100 and 200 wide ends at 299,
            // and its button at 305 gives 6; widened by 240 they stand at 539 and 545, again 6.
            EXPECT_GE(wideB.left() - wideA.right(), b.left() - a.right())
                << "room between " << one.name << " and " << other.name;
            if (one.kind == ControlKind::TextBox && other.action == ControlAction::Browse &&
                one.field == other.field) {
                EXPECT_EQ(wideB.left() - wideA.right(), b.left() - a.right()) << other.name;
            }
        }
    }
    EXPECT_EQ(tabRoundSeeingEach(), tabStops()) << "the tab order stays";

    window->resize(layout.width() + extra, layout.height() + 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->height() == layout.height() + 200; }));
    for (const Control& entry : controls()) {
        EXPECT_EQ(control(entry.name)->geometry(), widened[std::string(entry.name)])
            << entry.name << " moved in a taller window";
    }
}

TEST_P(WindowOnScreenTest, MadeSmallerThanItsLayoutTheWindowScrollsAndShowsEveryControlWhole) {
    loadAndShow();
    // Qt holds the request to the window's minimum size, which is how the test gets there.
    window->resize(1, 1);
    const QSize smallest = window->minimumSize();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == smallest; }))
        << "waited for the window at its minimum size";
    EXPECT_LT(smallest.width(), layoutSize().width());
    EXPECT_LT(smallest.height(), layoutSize().height());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return scroller()->horizontalScrollBar()->isVisible() &&
               scroller()->verticalScrollBar()->isVisible();
    })) << "waited for both scroll bars";
    // Every control fits whole between them, unless the screen itself is smaller.
    const QSize view = scroller()->viewport()->size();
    const QSize bars(scroller()->verticalScrollBar()->width(),
                     scroller()->horizontalScrollBar()->height());
    // A control larger than the screen less both bars could never show whole, so it is measured
    // against that limit instead.
    const QSize most = room() - bars;
    for (const Control& entry : controls()) {
        const QSize size = control(entry.name)->size().boundedTo(most);
        EXPECT_LE(size.width(), view.width()) << entry.name << " fits the view";
        EXPECT_LE(size.height(), view.height()) << entry.name << " fits the view";
    }
    EXPECT_EQ(tabRoundSeeingEach(), tabStops());
}

TEST_P(WindowOnScreenTest, ANewFontWhileTheWindowRunsLaysItOutAnew) {
    loadAndShow();
    const QSize first = layoutSize();
    window->resize(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client()->size() == first; }));
    std::map<std::string, QRect> firstPlaces;
    for (const Control& entry : controls()) {
        firstPlaces[std::string(entry.name)] = control(entry.name)->geometry();
    }
    QFont larger = QApplication::font();
    larger.setPointSizeF(GetParam() * 1.5);
    // Builds a second window under the given font, neither loaded nor shown, and returns its
    // layout size and places as the expected result. The application font stays changed
    // afterwards, and that is the change the running window has to follow.
    const auto laidOutAt = [&](const QFont& font) {
        QApplication::setFont(font);
        MainWindow fresh(host);
        std::map<std::string, QRect> places;
        for (const Control& entry : controls()) {
            places[std::string(entry.name)] =
                fresh.findChild<QWidget*>(qtName(entry.name))->geometry();
        }
        return std::pair(fresh.findChild<QScrollArea*>()->widget()->minimumSize(), places);
    };
    const QFont before = QApplication::font();
    const auto [largerSize, largerPlaces] = laidOutAt(larger);
    // Without a larger layout the waits below would be met at once and prove nothing.
    ASSERT_GT(largerSize.width(), first.width());
    EXPECT_TRUE(QTest::qWaitFor([&] { return layoutSize() == largerSize; }))
        << "waited for the running window to take the new font";
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
    window->resize(largerSize);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client()->size() == largerSize; }));
    for (const Control& entry : controls()) {
        EXPECT_EQ(control(entry.name)->geometry(), largerPlaces.at(std::string(entry.name)))
            << entry.name;
    }
    // The way back is tested too: the first font has to give exactly the first size and places.
    QApplication::setFont(before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return layoutSize() == first; }))
        << "waited for the running window to take the first font again";
    window->resize(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client()->size() == first; }))
        << "waited for the client area to shrink to the first layout";
    for (const Control& entry : controls()) {
        EXPECT_EQ(control(entry.name)->geometry(), firstPlaces.at(std::string(entry.name)))
            << entry.name << " back in its first place";
    }
}

INSTANTIATE_TEST_SUITE_P(DesktopFontSizes, WindowOnScreenTest, ::testing::Values(9.0, 20.0),
                         [](const ::testing::TestParamInfo<double>& size) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so 9.0 is cut to a whole number and gives "9pt". Two sizes
                             // that share a whole part would collide.
                             return std::to_string(static_cast<int>(size.param)) + "pt";
                         });

}  // namespace
}  // namespace pellomar
