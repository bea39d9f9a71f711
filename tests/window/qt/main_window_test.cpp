// frmPellomarTester driven through its real Qt controls, with the fake host behind it.
#include "window/qt/main_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QUrl>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/qt/name_text.h"
#include "host/qt/qt_host.h"
#include "tests/host/qt/answered_host.h"
#include "tests/host/qt/box_answerer.h"
#include "tests/support/argument_record.h"
#include "tests/support/expected_messages.h"
#include "tests/support/fake_host.h"
#include "tests/support/scratch_folder.h"
#include "window/layout.h"
#include "window/layout_scale.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;

// The one file the fake host holds unless a test says otherwise. The start-up finds it and puts it
// in the tool's field, while the demo input files it names do not exist, so a run with the default
// fields ends at the missing input PDF.
constexpr const char* installedTool = "/opt/Korvalen/Pellomar/pellomar";

// Holds a real window over a fake Linux host. The window is built but neither loaded nor shown, so
// a test can still change the host's files and folders before it calls loadAndShow, or look at the
// window as it is before the start-up.
class MainWindowTest : public ::testing::Test {
  protected:
    // The members are already constructed when this body runs, so the window exists before the
    // host has its files and folders. That is enough because they are needed from load() onwards.
    // The two folders differ on purpose: a path then tells whether it was resolved against the
    // program's folder or the current one.
    MainWindowTest() {
        host.files = {installedTool};
        host.appDir = "/home/ada/tester";
        host.currentDir = "/home/ada/work";
    }

    // The state is loaded before the window is shown. Waiting for activation matters to the tests
    // that read the focus widget or send access keys, because focus is settled just in an active
    // window. A failed ASSERT here leaves this helper, not the test that called it.
    void loadAndShow() {
        window.load();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Finds a control by its object name and type. A widget of another type counts as not found.
    // The check is an EXPECT because an ASSERT cannot stand in a function that returns a value, so
    // the failure is recorded and null goes back to the caller.
    template <typename Widget = QWidget>
    Widget* control(const char* name) {
        auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QString text(const char* field) { return control<QLineEdit>(field)->text(); }

    // Types into a field as the user does, replacing its text.
    void typeInto(const char* field, const QString& typed) {
        QLineEdit* edit = control<QLineEdit>(field);
        // Deleting the selection first means that typing an empty text clears the field; keyClicks
        // on its own would send no key and leave the old text. Going through key events makes it a
        // user's edit to Qt, which a call to setText is not.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
    }

    // An access key animates the button's click: wait for what the click does.
    void pressAccessKey(Qt::Key key) { QTest::keyClick(&window, key, Qt::AltModifier); }

    // A drag from a file manager: the files as URLs of their names' bytes, and as text the way
    // it offers them too. Returns whether the field took the drop.
    bool dropFiles(const char* field, const std::vector<std::string>& paths) {
        QList<QUrl> urls;
        QStringList texts;
        for (const std::string& path : paths) {
            const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
            // Encoding byte by byte keeps names that are not UTF-8: the byte E9 travels as %E9.
            // The slash is exempt so that the path keeps its folders, and a path that starts with
            // one gives the usual three slashes after the scheme.
            urls << QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"));
            texts << urls.back().toString();
        }
        QMimeData data;
        data.setUrls(urls);
        // A QLineEdit takes dropped plain text by itself. Offering the text as well shows that the
        // field prefers the files: if it did not, it would end up with the URL, percent signs
        // included, instead of a local path.
        data.setText(texts.join(QLatin1Char('\n')));
        QWidget* target = control(field);
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        // As in a real drag, a target that refuses the enter or the move never gets the drop. The
        // events are sent directly and handled before sendEvent returns, so their answers can be
        // read here, and the data they point to is still alive.
        if (!enter.isAccepted() || !move.isAccepted()) {
            return false;
        }
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    // The host must stay declared before the window, which is built on a reference to it: members
    // are constructed in this order and destroyed in reverse, so the window is gone before its
    // host.
    FakeHost host{linuxConventions()};
    MainWindow window{host};
};

// The window built with the desktop's font at each size a user may choose: the table grows with
// the font, which is never shrunk, and every caption still fits its control.
class MainWindowFontTest : public ::testing::TestWithParam<double> {
  protected:
    // The application's font is saved first and replaced before the window is built, because the
    // layout's scale is worked out from the font the window finds. The window is therefore a
    // pointer filled in this body and not a plain member, which would be built too early.
    MainWindowFontTest() : chosen(QApplication::font()) {
        QFont font = chosen;
        font.setPointSizeF(GetParam());
        QApplication::setFont(font);
        window = std::make_unique<MainWindow>(host);
    }
    // The window goes first, so it never sees the font change back. Left to the member's own
    // destructor, it would still be alive when the application's font is restored. Restoring it
    // keeps the size from leaking into the tests that run next in this process.
    ~MainWindowFontTest() override {
        window.reset();
        QApplication::setFont(chosen);
    }

    template <typename Widget = QWidget>
    Widget* control(std::string_view name) {
        // A string_view need not end in a null character, so its length is passed along with its
        // data.
        auto* widget =
            window->findChild<Widget*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // What the controls stand on: the layout at its own size where the window is no larger.
    QWidget* client() { return window->findChild<QScrollArea*>()->widget(); }

    const QFont chosen;
    FakeHost host{linuxConventions()};
    std::unique_ptr<MainWindow> window;
};

// The room a caption has inside its control, as the style lays the control out.
QRect captionRoom(QWidget* widget) {
    // A push button is also a QAbstractButton, so it has to be asked for before the general branch
    // below, which would measure it as a radio button.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        // initFrom takes the state, rectangle and font metrics from the widget but knows nothing
        // of the caption, so the text is added by hand.
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    if (auto* box = qobject_cast<QAbstractButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        // The contents element leaves out the indicator and the space beside it, so the width that
        // comes back is what remains for the text.
        const auto element = qobject_cast<QCheckBox*>(box) ? QStyle::SE_CheckBoxContents
                                                           : QStyle::SE_RadioButtonContents;
        return box->style()->subElementRect(element, &option, box);
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->contentsRect();
    }
    // What is left is the group box, for which the full rectangle is taken.
    return widget->rect();
}

// The widget must be a button, a label or a group box. The last cast gives null for anything else,
// which is why the caller skips text boxes before it asks.
QString captionOf(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    return qobject_cast<QGroupBox*>(widget)->title();
}

TEST_P(MainWindowFontTest, EveryControlGrowsWithTheLayoutAndKeepsTheChosenFont) {
    const QSize layout = client()->size();
    // The table's client area is 11955 by 4890 twips, which is 797 by 326 pixels at 15 twips a
    // pixel. Dividing the real size by it gives the scale the window settled on, including any
    // widening for captions, so the checks below need no knowledge of the font's metrics.
    const double across = layout.width() / 11955.0;
    const double down = layout.height() / 4890.0;
    EXPECT_EQ(window->font().pointSizeF(), GetParam()) << "the user's font, not shrunk";
    EXPECT_EQ(client()->minimumSize(), layout) << "the layout is never squeezed, it scrolls";
    // Centred on the screen's work area, and never larger than it.
    const QRect available = window->screen()->availableGeometry();
    const QRect outer = window->frameGeometry();
    EXPECT_TRUE(available.contains(outer));
    EXPECT_NEAR(outer.center().x(), available.center().x(), 1);
    EXPECT_NEAR(outer.center().y(), available.center().y(), 1);
    for (const Control& entry : controls()) {
        QWidget* widget = control(entry.name);
        // geometry() counts from the parent widget, as the table does for controls inside the
        // frame, so the two can be compared without mapping. The one-pixel tolerance covers the
        // rounding of the place itself and that of the layout's size, from which the factors are
        // derived.
        const QRect place = widget->geometry();
        EXPECT_NEAR(place.x(), entry.left * across, 1.0) << entry.name;
        EXPECT_NEAR(place.y(), entry.top * down, 1.0) << entry.name;
        EXPECT_NEAR(place.width(), entry.width * across, 1.0) << entry.name;
        EXPECT_NEAR(place.height(), entry.height * down, 1.0) << entry.name;
        if (entry.name == "Title") {
            // The title's height is 480 twips, 32 pixels at the layout's own scale. It has a font
            // of its own and so has to follow the vertical scale, whereas the other controls
            // simply have the window's font.
            EXPECT_NEAR(widget->font().pixelSize(), 480 * down, 1.0) << "24 pt, grown likewise";
            EXPECT_EQ(widget->font().family(), "MS Sans Serif");
        } else {
            EXPECT_EQ(widget->font(), window->font()) << entry.name;
        }
    }
}

TEST_P(MainWindowFontTest, EveryCaptionFitsItsControlAndNoControlOverlapsAnother) {
    for (const Control& entry : controls()) {
        if (entry.kind == ControlKind::TextBox) {
            continue;
        }
        QWidget* widget = control(entry.name);
        const QRect room = captionRoom(widget);
        const QFontMetricsF metrics(widget->font());
        const QString caption = captionOf(widget);
        if (captionKeepsOneLine(entry)) {
            // With TextShowMnemonic the ampersand that marks an access key is not measured as a
            // character, just as it is not drawn.
            EXPECT_LE(metrics.size(Qt::TextShowMnemonic, caption).width(), room.width())
                << entry.name << " \"" << entry.caption << "\"";
            // A fraction of a line's height may pass the control: no glyph reaches that far.
            EXPECT_LE(metrics.height(), room.height() + 1) << entry.name;
        } else {
            // The text is wrapped at the width of the room and may take as many lines as it needs.
            // Word wrapping cannot break a single long word, which would stick out sideways, so
            // the width is checked as well as the height.
            const QRectF wrapped = metrics.boundingRect(
                QRectF(room), Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
            EXPECT_LE(wrapped.height(), room.height()) << entry.name << " wrapped";
            EXPECT_LE(wrapped.width(), room.width()) << entry.name << " wrapped";
        }
    }
    // Option buttons are placed relative to their frame. Mapping them to the client widget gives
    // all controls one origin, which the overlap and containment checks need.
    const auto inClient = [&](const Control& entry) {
        QWidget* widget = control(entry.name);
        return QRect(widget->mapTo(client(), QPoint(0, 0)), widget->size());
    };
    // The table lets a few neighbours share their edge (a field and its "...", the stacked
    // buttons): they may share it grown, and no other two controls may meet.
    const auto twips = [](const Control& entry) {
        return QRect(entry.left, entry.top, entry.width, entry.height);
    };
    const double across = client()->width() / 11955.0;
    const double down = client()->height() / 4890.0;
    for (const Control& one : controls()) {
        for (const Control& other : controls()) {
            // The address comparison takes each pair once and skips a control paired with itself.
            // A control in the frame and one outside it are not compared: their table positions
            // have different origins, and the frame is meant to contain its options.
            if (&one >= &other || one.inFrame != other.inFrame) {
                continue;
            }
            const QRect shared = twips(one).intersected(twips(other));
            const QRect overlap = inClient(one).intersected(inClient(other));
            // The allowance is the overlap in the table, scaled and rounded up. Two controls that
            // share 15 twips may share 1 pixel at the layout's scale and 2 at one and a half times
            // that. Controls that do not meet in the table have an empty intersection, so nothing
            // is allowed.
            EXPECT_LE(overlap.width(), std::ceil(shared.width() * across))
                << one.name << " and " << other.name;
            EXPECT_LE(overlap.height(), std::ceil(shared.height() * down))
                << one.name << " and " << other.name;
        }
        EXPECT_TRUE(client()->rect().contains(inClient(one))) << one.name;
    }
}

// The lambda makes the suffix of each test's name, such as 9pt. Names have to be unique and hold
// no dot, and the cast drops the fraction, so adding 9.5 beside 9.0 would give two tests the same
// name.
INSTANTIATE_TEST_SUITE_P(DesktopFontSizes, MainWindowFontTest, ::testing::Values(9.0, 11.0, 14.0),
                         [](const ::testing::TestParamInfo<double>& size) {
                             return std::to_string(static_cast<int>(size.param)) + "pt";
                         });

// The real host's boxes, opened over the window before it is first shown, as the start-up opens
// them: they sit at the centre of the screen, not in its corner.
TEST(MainWindowStartUpBoxesTest, ABoxOrTheOpenDialogBeforeTheWindowShowsIsCentredOnTheScreen) {
    // A small font, so the window fits the screen and is centred on it too.
    const QFont chosen = QApplication::font();
    QFont small = chosen;
    small.setPointSizeF(6.0);
    QApplication::setFont(small);
    QtHost host;
    MainWindow window(host);
    host.setOwner(&window);
    // The case under test is a box whose owner is not on the screen yet, so a window that was
    // already visible would make the rest meaningless.
    ASSERT_FALSE(window.isVisible());
    const QPoint centre = window.screen()->availableGeometry().center();
    std::vector<QPoint> seen;
    testing::BoxAnswerer answerer;
    // The position is noted before Escape closes the box. Escape serves for all three kinds, a
    // message, a file dialog and a prompt, since what they return is of no interest here.
    const auto recordAndClose = [&](QWidget* modal) {
        seen.push_back(modal->frameGeometry().center());
        QTest::keyClick(modal, Qt::Key_Escape);
    };
    // One reaction for each of the three calls below, queued beforehand because a modal box holds
    // its caller until it is closed.
    answerer.then(recordAndClose).then(recordAndClose).then(recordAndClose);
    host.showMessage("Cannot find the Pellomar command line executable file.", MessageButtons::Ok,
                     std::string("PellomarTester Error"));
    host.chooseFileToOpen("pellomar", "All Files (*)|*|", 1);
    host.askText("What do you want the title of the log file to be?", "PellomarTester Log File",
                 "pellomar.txt");
    // The font is restored before the first ASSERT, which would leave the test at once and pass
    // the small font on to later ones.
    QApplication::setFont(chosen);
    ASSERT_EQ(seen.size(), 3u);
    for (const QPoint& middle : seen) {
        // The Manhattan length adds the horizontal and vertical distances, so 4 allows for a pixel
        // or two on each axis, lost when odd sizes are halved. A box in the screen's corner would
        // be hundreds of pixels off.
        EXPECT_LE((middle - centre).manhattanLength(), 4)
            << "at " << middle.x() << "," << middle.y() << ", the centre is " << centre.x() << ","
            << centre.y();
    }
}

TEST(MainWindowFontSizeTest, AtFourteenPointsTheLayoutIsAboutHalfAsWideAgainAsAtNine) {
    const QFont chosen = QApplication::font();
    FakeHost host{linuxConventions()};
    // The window is a temporary that is gone at the end of its own statement, so it is built and
    // measured under the requested font and destroyed before the old font returns. The width is
    // that of the scroll area's content, which does not depend on how much of it the screen can
    // show.
    const auto widthAt = [&](double points) {
        QFont font = chosen;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        const int width = MainWindow(host).findChild<QScrollArea*>()->widget()->width();
        QApplication::setFont(chosen);
        return width;
    };
    // By point size alone the ratio would be 14 / 9, about 1.56. The bounds around it leave room
    // for fonts whose widths do not grow evenly. The cast keeps the division from being done in
    // integers.
    const double ratio = static_cast<double>(widthAt(14.0)) / widthAt(9.0);
    EXPECT_GT(ratio, 1.4);
    EXPECT_LT(ratio, 1.7);
}

TEST_F(MainWindowTest, EveryControlOfTheTableIsThereByItsNameWithItsCaption) {
    EXPECT_EQ(window.objectName(), "frmPellomarTester");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window)
        << "a frame to assistive technology";
    EXPECT_EQ(window.windowTitle(), "Korvalen Pellomar Tester");
    for (const Control& entry : controls()) {
        const QString name = QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()));
        auto* widget = window.findChild<QWidget*>(name);
        // A missing control ends the test here, because the casts below would all fail on null and
        // let it pass without a check. Text boxes match none of the three branches, so for them
        // the name is all that is checked.
        ASSERT_NE(widget, nullptr) << entry.name;
        const QString caption =
            QString::fromUtf8(entry.caption.data(), qsizetype(entry.caption.size()));
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text(), caption) << entry.name;
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), caption) << entry.name;
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            EXPECT_EQ(frame->title(), caption) << entry.name;
        }
    }
    EXPECT_EQ(control("chkLog")->layoutDirection(), Qt::RightToLeft) << "caption on the left";
    // An automatic default button in a dialog is pressed by Enter typed elsewhere. Ruling this out
    // for every push button is the counterpart of EnterInAFieldPressesNoButton, which tries the
    // keys.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->autoDefault() || button->isDefault()) << button->objectName().data();
    }
}

// The fixture has built the window but load() has not run, so the fields still hold bare names
// without a folder. RightAfterStartTheWindowShowsTheStartUpsState shows what load() then makes of
// them.
TEST_F(MainWindowTest, BeforeTheStartUpNoOptionIsChosenAndLogProgressAndOpenLogAreUnavailable) {
    for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
        EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
    }
    EXPECT_FALSE(control("chkProgress")->isEnabled());
    EXPECT_FALSE(control("cmdOpenLog")->isEnabled());
    EXPECT_EQ(text("txtInput0"), "pellomar");
    EXPECT_EQ(text("txtInput4"), "PellomarOutput.pdf");
}

TEST_F(MainWindowTest, RightAfterStartTheWindowShowsTheStartUpsState) {
    loadAndShow();
    EXPECT_TRUE(control<QRadioButton>("optNoStamp")->isChecked());
    EXPECT_EQ(window.findChildren<QRadioButton*>().size(), 5);
    for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
        // Checking all five options, and not just the chosen one, shows that the start-up leaves
        // exactly one of them marked.
        EXPECT_EQ(option->isChecked(), option->objectName() == "optNoStamp");
    }
    EXPECT_TRUE(control<QCheckBox>("chkLog")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chkProgress")->isChecked());
    EXPECT_TRUE(control("chkProgress")->isEnabled());
    EXPECT_FALSE(control("cmdOpenLog")->isEnabled());
    // The tool's field gets the path where the host has the file. The PDF, FDF and output names
    // are placed in the program's folder, /home/ada/tester, whether or not the files exist, and
    // the FormInfo field is empty because No Stamp is chosen.
    EXPECT_EQ(text("txtInput0"), installedTool);
    EXPECT_EQ(text("txtInput1"), "/home/ada/tester/FDF_demo.pdf");
    EXPECT_EQ(text("txtInput2"), "/home/ada/tester/FDF_demo.fdf");
    EXPECT_EQ(text("txtInput3"), "");
    EXPECT_EQ(text("txtInput4"), "/home/ada/tester/PellomarOutput.pdf");
    EXPECT_EQ(QApplication::focusWidget(), control("txtInput1"));
}

TEST_F(MainWindowTest, TabFollowsTheTablesTabNumbersPastDisabledControls) {
    loadAndShow();
    std::vector<std::string> expected;
    for (const Control* entry : tabOrder()) {
        // Qt passes over a disabled control, so the expected order has to leave it out even though
        // the table gives it a place.
        if (entry->name != "cmdOpenLog") {  // unavailable until a logged run
            expected.emplace_back(entry->name);
        }
    }
    expected.push_back("txtInput1");  // and round again
    // The walk begins at whatever has the focus after the start-up, so the first entry also checks
    // that this is the table's first tab stop. The loop then presses Tab once for each further
    // entry, the last press closing the circle.
    std::vector<std::string> visited{QApplication::focusWidget()->objectName().toStdString()};
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(MainWindowTest, AccessKeysPressTheirButtons) {
    loadAndShow();
    const auto& opened = host.opened;

    // Alt+L first: Open Log is unavailable, so only Alt+O's open may follow.
    pressAccessKey(Qt::Key_L);
    pressAccessKey(Qt::Key_O);
    // The click follows the key press after a delay, so each step waits for its effect. Asking for
    // exactly one opened file also catches an Alt+L that was wrongly taken: it would have added a
    // file of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0].file, "/home/ada/tester/FDF_demo.pdf");

    pressAccessKey(Qt::Key_P);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened[1].file, "/home/ada/tester/PellomarOutput.pdf");

    // The answer has to be ready before Alt+E, since the start-up turned logging on and the run
    // asks for the log's name. The run then stops because the host has the tool but no input PDF.
    host.promptAnswers = {"run.txt"};
    pressAccessKey(Qt::Key_E);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.boxes.empty(); }));
    EXPECT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.boxes.back().text, testing::inputPdfMissing);

    pressAccessKey(Qt::Key_L);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 3; }));
    // The log's bare name was completed with the current folder, /home/ada/work, not with the
    // program's folder that the two PDF files above came from.
    EXPECT_EQ(opened[2].file, "/home/ada/work/run.txt");
}

TEST_F(MainWindowTest, AnAltKeyThatNoAvailableButtonTakesTypesNothing) {
    loadAndShow();
    struct Row {
        const char* name;
        Qt::Key key;
    };
    const std::vector<Row> rows{
        {"Alt+L while Open Log is unavailable", Qt::Key_L},
        {"Alt+Z, no control's key", Qt::Key_Z},
        {"Alt+I, a label's first letter", Qt::Key_I},
    };
    // A copy taken after the start-up, so both a stray letter in a field and any other change of a
    // path show up against it.
    const TesterState before = window.state();
    for (const Row& row : rows) {
        // One field with text and one that is empty, since a letter typed by mistake would land in
        // either.
        for (const char* field : {"txtInput1", "txtInput3"}) {
            control(field)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), row.key, Qt::AltModifier);
            EXPECT_EQ(text(field).toStdString(), before.paths[*findControl(field)->field])
                << row.name << " in " << field;
        }
    }
    EXPECT_EQ(window.state().paths, before.paths);
    EXPECT_TRUE(host.opened.empty());
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonPressesIt) {
    loadAndShow();
    struct Row {
        const char* button;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string opened;  // what the press opens
    };
    // The two rows cover both Enter keys: Qt reports the main one as Key_Return and the one on the
    // number pad as Key_Enter with the keypad modifier.
    const std::vector<Row> rows{
        {"cmdOpen", Qt::Key_Return, Qt::NoModifier, "/home/ada/tester/FDF_demo.pdf"},
        {"cmdResult", Qt::Key_Enter, Qt::KeypadModifier, "/home/ada/tester/PellomarOutput.pdf"},
    };
    for (const Row& row : rows) {
        // Cleared for each row, so that the wait below ends on this row's press and not on the
        // file opened by the one before.
        host.opened.clear();
        control(row.button)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), row.key, row.modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !host.opened.empty(); }))
            << "waited for Enter on " << row.button << " to open " << row.opened;
        EXPECT_EQ(host.opened[0].file, row.opened) << row.button;
    }

    control("cmdDir4")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.dialogs.empty(); }))
        << "waited for Enter on the \"...\" of Output PDF to open its dialog";
    // Filter 3 is the one both PDF fields use, so it shows that the dialog was opened for field 4
    // and not for a neighbour of another kind.
    EXPECT_EQ(host.dialogs[0].filterIndex, 3);
}

TEST_F(MainWindowTest, EnterInAFieldPressesNoButton) {
    loadAndShow();
    QTest::keyClick(control("txtInput1"), Qt::Key_Return);
    QTest::keyClick(control("txtInput1"), Qt::Key_Escape);
    // Logging is on after the start-up, so a run started by mistake would show as a prompt, even
    // if it ended before its first message.
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(MainWindowTest, ChoosingAStampOptionRewritesTheFormInfoField) {
    loadAndShow();
    struct Row {
        const char* option;
        QString field3;
    };
    const std::vector<Row> rows{
        {"optPage1", "Sig2FormFile.txt"},
        {"optPage2", "Sig3FormFile.txt"},
        {"optStampFormInfo", "Sig1FormFile.txt"},
        {"optStampAll", ""},
        {"optNoStamp", ""},
    };
    for (const Row& row : rows) {
        // The field gets a text of its own before each click. Without that, the last row would
        // prove nothing, because Stamp All has already left the field empty.
        typeInto("txtInput3", "mine.txt");
        ASSERT_EQ(window.state().paths[FormInfoField], "mine.txt");
        QTest::mouseClick(control(row.option), Qt::LeftButton);
        EXPECT_EQ(text("txtInput3"), row.field3) << row.option;
        EXPECT_EQ(window.state().paths[FormInfoField], row.field3.toStdString()) << row.option;
        EXPECT_TRUE(control<QRadioButton>(row.option)->isChecked()) << row.option;
    }
}

TEST_F(MainWindowTest, ArrowKeysChooseTheNextOptionDownTheFrame) {
    loadAndShow();
    control("optNoStamp")->setFocus();
    QTest::keyClick(control("optNoStamp"), Qt::Key_Up);  // Stamp All lies above No Stamp
    EXPECT_EQ(window.state().stampMode, StampMode::StampAll);
    // The key goes to the focus widget, not to a named option, because the arrow has moved the
    // focus along with the choice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(window.state().stampMode, StampMode::StampAllFormInfo);
    EXPECT_EQ(text("txtInput3"), "Sig1FormFile.txt");
    EXPECT_EQ(QApplication::focusWidget(), control("optStampFormInfo"));
    // Space clicks the button that has the focus. On a chosen radio button this must not clear the
    // mark, unlike on a check box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(control<QRadioButton>("optStampFormInfo")->isChecked()) << "stays chosen";
    EXPECT_FALSE(control<QRadioButton>("optStampAll")->isChecked());
}

TEST_F(MainWindowTest, ShowingTheStateNeverCountsAsAnEdit) {
    loadAndShow();
    // The option comes first because choosing it rewrites the FormInfo field and would wipe a text
    // typed earlier. From here on the field and the option disagree, which is what makes a false
    // edit visible: if refreshing the radio buttons counted as a choice, mine.txt would turn back
    // into Sig2FormFile.txt.
    QTest::mouseClick(control("optPage1"), Qt::LeftButton);
    typeInto("txtInput3", "mine.txt");
    typeInto("txtInput1", "/data/in put.pdf");
    pressAccessKey(Qt::Key_O);  // an event, so every control is shown from the state again
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.opened.size() == 1; }));
    EXPECT_EQ(host.opened[0].file, "/data/in put.pdf");
    EXPECT_EQ(text("txtInput3"), "mine.txt");
    EXPECT_EQ(window.state().paths[FormInfoField], "mine.txt");
    EXPECT_EQ(window.state().stampMode, StampMode::Page1);
}

TEST_F(MainWindowTest, WriteLogFileDecidesWhetherLogProgressCanBeChanged) {
    loadAndShow();
    auto* progress = control<QCheckBox>("chkProgress");
    // Log Progress is marked first, while logging is still on and the box can be clicked.
    // Switching logging off and on again then shows that just the availability follows Write Log
    // File, while the mark is kept.
    QTest::mouseClick(progress, Qt::LeftButton);
    ASSERT_EQ(window.state().logProgress, CheckState::Checked);

    QTest::mouseClick(control("chkLog"), Qt::LeftButton);
    EXPECT_EQ(window.state().writeLog, CheckState::Unchecked);
    EXPECT_FALSE(progress->isEnabled());
    EXPECT_TRUE(progress->isChecked()) << "the mark stays while the box is disabled";

    QTest::mouseClick(control("chkLog"), Qt::LeftButton);
    EXPECT_EQ(window.state().writeLog, CheckState::Checked);
    EXPECT_TRUE(progress->isEnabled());
    EXPECT_TRUE(progress->isChecked());
}

TEST_F(MainWindowTest, OpenLogIsAvailableOnceALoggedRunHasStartedEvenInItsFirstBox) {
    host.files.clear();  // the run ends at once: no tool
    loadAndShow();
    bool availableInTheBox = false;
    // The callback runs while the fake host has a box open, which is the one moment to see what
    // the user would see behind it. Looking after the click would just show the final state, so
    // the flag is taken here and checked later.
    host.whileBoxIsOpen = [&] { availableInTheBox = control("cmdOpenLog")->isEnabled(); };
    QTest::mouseClick(control("cmdExecute"), Qt::LeftButton);
    ASSERT_EQ(host.boxes.back().text, testing::toolMissing);
    EXPECT_TRUE(availableInTheBox);
    EXPECT_TRUE(control("cmdOpenLog")->isEnabled());
}

TEST_F(MainWindowTest, WhatARunChangesIsShownBeforeItsNextBoxOpens) {
    // The FormInfo file is listed by its bare name, as the option writes it into the field, so the
    // run finds it and can go on until the tool is started.
    host.files = {installedTool, "/home/ada/tester/FDF_demo.pdf", "/home/ada/tester/FDF_demo.fdf",
                  "Sig2FormFile.txt"};
    loadAndShow();
    QTest::mouseClick(control("optPage1"), Qt::LeftButton);

    // The prompt is cancelled: logging goes off; the FormInfo path is made absolute.
    struct Seen {
        QString field3;
        bool writeLog;
        bool progressAvailable;
        bool openLogAvailable;
    };
    std::vector<Seen> seen;
    // Set after the option is chosen and before Execute, so each entry belongs to the run. The
    // controls themselves are read, not the state, because the test is about what is shown at that
    // moment.
    host.whileBoxIsOpen = [&] {
        seen.push_back({text("txtInput3"), control<QCheckBox>("chkLog")->isChecked(),
                        control("chkProgress")->isEnabled(), control("cmdOpenLog")->isEnabled()});
    };
    QTest::mouseClick(control("cmdExecute"), Qt::LeftButton);

    ASSERT_EQ(host.boxes.size(), 2u);  // the command line, then the success report
    ASSERT_EQ(host.boxes[0].caption, std::nullopt);
    ASSERT_EQ(seen.size(), 3u);  // the prompt, then the two boxes
    EXPECT_EQ(seen[0].field3, "Sig2FormFile.txt");
    EXPECT_TRUE(seen[0].openLogAvailable) << "made available before the prompt";
    // Between the prompt and the first box the bare name was completed with the current folder.
    // Open Log also went from available to unavailable, since the cancelled prompt leaves no log
    // to open.
    EXPECT_EQ(seen[1].field3, "/home/ada/work/Sig2FormFile.txt");
    EXPECT_FALSE(seen[1].writeLog);
    EXPECT_FALSE(seen[1].progressAvailable);
    EXPECT_FALSE(seen[1].openLogAvailable);
    ASSERT_EQ(host.started.size(), 1u);
}

TEST_F(MainWindowTest, BrowseFillsItsFieldWithTheFileChosen) {
    loadAndShow();
    // Queued before the click, because the dialog is asked and answered within it.
    host.dialogResults = {std::string("/data/chosen.pdf")};
    QTest::mouseClick(control("cmdDir4"), Qt::LeftButton);
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].initialName, "/home/ada/tester/PellomarOutput.pdf");
    EXPECT_EQ(host.dialogs[0].filterIndex, 3);
    EXPECT_EQ(text("txtInput4"), "/data/chosen.pdf");
    EXPECT_EQ(window.state().paths[OutputPdfField], "/data/chosen.pdf");
}

// A path longer than its field: its end, with the file name, is what tells it from another.
std::string longPath(const std::string& name) {
    std::string path = "/srv";
    // Twelve folders of 23 or 24 characters each make, with the root, 282 characters before the
    // name is added, far more than a field can show.
    for (int i = 0; i < 12; ++i) {
        path += "/deeply nested folder " + std::to_string(i);
    }
    return path + "/" + name;
}

TEST_F(MainWindowTest, APathTheProgramFillsInShowsItsEndAndIsTheFieldsTooltipAndDescription) {
    // Set before the start-up, which builds the input paths from it. That is why
    // longPath("tester/FDF_demo.pdf") below equals the program's folder with the file's name
    // added.
    host.appDir = longPath("tester");
    loadAndShow();
    host.dialogResults = {longPath("chosen.pdf")};
    QTest::mouseClick(control("cmdDir4"), Qt::LeftButton);
    struct Row {
        const char* field;
        std::string path;  // shown by the start-up, or by the Open dialog's answer
    };
    const std::vector<Row> rows{
        {"txtInput1", longPath("tester/FDF_demo.pdf")},
        {"txtInput2", longPath("tester/FDF_demo.fdf")},
        {"txtInput4", longPath("chosen.pdf")},
    };
    for (const Row& row : rows) {
        auto* field = control<QLineEdit>(row.field);
        const QString path = QString::fromStdString(row.path);
        ASSERT_EQ(field->text(), path) << row.field;
        // A precondition of the test: if the path fitted, its end would be visible wherever the
        // field was scrolled to and the cursor check would prove nothing.
        ASSERT_GT(field->fontMetrics().horizontalAdvance(path), 2 * field->width())
            << row.field << ": the path must be longer than its field";
        EXPECT_EQ(field->cursorPosition(), static_cast<int>(path.size())) << row.field;
        // The cursor stands after the last character, so a cursor rectangle that lies inside the
        // field means that the field has scrolled to the end of the text.
        const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_TRUE(field->rect().contains(cursor.topLeft())) << row.field << ": its end shown";
        EXPECT_EQ(field->toolTip(), path) << row.field;
        QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(field);
        EXPECT_EQ(seen->text(QAccessible::Description), path) << row.field;
        // The path goes into the description, so the name is left for the label. A screen reader
        // can then tell which field it is on as well as what it holds.
        EXPECT_EQ(seen->text(QAccessible::Name).toStdString(),
                  labelOf(*findControl(row.field))->caption)
            << row.field << ": still named by its label";
    }
}

TEST_F(MainWindowTest, WhatTheUserTypesKeepsItsCursorAndIsTheFieldsTooltipAndDescription) {
    loadAndShow();
    const QString typed = QString::fromStdString(longPath("typed.pdf"));
    typeInto("txtInput1", typed);
    auto* field = control<QLineEdit>("txtInput1");
    QTest::keyClick(field, Qt::Key_Home);
    // The click changes the FormInfo field alone, yet the window shows its whole state again. A
    // refresh that put this field's text back with the cursor at its end, as for paths the program
    // fills in, would move the cursor away from 0.
    QTest::mouseClick(control("optPage1"), Qt::LeftButton);  // an event: the state is shown
    EXPECT_EQ(field->cursorPosition(), 0) << "the program moves no cursor the user placed";
    EXPECT_EQ(field->toolTip(), typed);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description), typed);
    typeInto("txtInput1", "");
    EXPECT_EQ(field->toolTip(), "") << "an empty field has no tooltip";
}

TEST_F(MainWindowTest, TheStampFramesBorderShowsOnEveryPalette) {
    struct Row {
        const char* name;
        QColor window;
        QColor text;
    };
    const std::vector<Row> rows{
        {"the light default", QColor(239, 239, 239), Qt::black},
        {"high contrast, white on black", Qt::black, Qt::white},
        {"high contrast, black on white", Qt::white, Qt::black},
    };
    QWidget* frame = control("frmStampOptions");
    for (const Row& row : rows) {
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, row.window);
        palette.setColor(QPalette::WindowText, row.text);
        frame->setPalette(palette);
        // grab() renders the widget into an image by itself, so the window need not be on the
        // screen and nothing can cover it.
        const QImage drawn = frame->grab().toImage();
        // The left edge, halfway down the box below the caption.
        const QColor border = drawn.pixelColor(0, drawn.height() * 2 / 3);
        // Grey levels run from 0 to 255. On the black window the border must be lighter than 60,
        // on the white one darker than 195, so a border of one fixed dark or light colour fails in
        // at least one of the rows.
        const int contrast = std::abs(qGray(border.rgb()) - qGray(row.window.rgb()));
        EXPECT_GT(contrast, 60) << row.name << ": border " << border.name().toStdString();
    }
}

TEST_F(MainWindowTest, EachFieldIsNamedByItsLabelForScreenReaders) {
    loadAndShow();
    struct Row {
        const char* field;
        QString name;
    };
    // The names are the labels' captions as they stand, which is why the first has no colon.
    const std::vector<Row> rows{
        {"txtInput0", "Pellomar"},        {"txtInput1", "Input PDF:"},  {"txtInput2", "Input FDF:"},
        {"txtInput3", "Form Info File:"}, {"txtInput4", "Output PDF:"},
    };
    for (const Row& row : rows) {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(control(row.field));
        ASSERT_NE(field, nullptr) << row.field;
        EXPECT_EQ(field->role(), QAccessible::EditableText) << row.field;
        EXPECT_EQ(field->text(QAccessible::Name).toStdString(), row.name.toStdString())
            << row.field;
    }
}

TEST_F(MainWindowTest, TheStampOptionsAreRadioButtonsAndEachBrowseButtonSaysWhatItFills) {
    loadAndShow();
    const auto options = window.findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 5);
    // Goes over all the options each time, so it also shows that the earlier choice was given up.
    // An ASSERT in here leaves just the lambda.
    const auto expectChosen = [&](const QString& chosen) {
        for (QRadioButton* option : options) {
            QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(option);
            ASSERT_NE(seen, nullptr);
            EXPECT_EQ(seen->role(), QAccessible::RadioButton) << option->objectName().data();
            EXPECT_TRUE(seen->state().checkable) << option->objectName().data();
            EXPECT_EQ(seen->state().checked, option->objectName() == chosen)
                << option->objectName().data();
            EXPECT_EQ(seen->text(QAccessible::Name), option->text());
        }
    };
    expectChosen("optNoStamp");
    // Pressed as a screen reader presses it: the option is chosen and rewrites the field.
    QAccessibleActionInterface* press =
        QAccessible::queryAccessibleInterface(control("optPage2"))->actionInterface();
    ASSERT_NE(press, nullptr);
    ASSERT_TRUE(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // No mouse or key is involved, so this shows that the window reacts to the button being
    // clicked by any route, and that the state and the FormInfo field follow as they do for a
    // mouse click.
    press->doAction(QAccessibleActionInterface::pressAction());
    expectChosen("optPage2");
    EXPECT_EQ(window.state().stampMode, StampMode::Page2);
    EXPECT_EQ(text("txtInput3"), "Sig3FormFile.txt");

    // All five buttons show the same three dots, so without a name of its own each would sound
    // alike to a screen reader. The visible text has to stay as it is, which the last check of the
    // loop confirms.
    const std::vector<std::pair<const char*, QString>> browsers{
        {"cmdDir0", "Browse for Pellomar"},   {"cmdDir1", "Browse for Input PDF"},
        {"cmdDir2", "Browse for Input FDF"},  {"cmdDir3", "Browse for Form Info File"},
        {"cmdDir4", "Browse for Output PDF"},
    };
    for (const auto& [button, name] : browsers) {
        QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(control(button));
        EXPECT_EQ(seen->role(), QAccessible::Button) << button;
        EXPECT_EQ(seen->text(QAccessible::Name), name) << button;
        EXPECT_EQ(control<QPushButton>(button)->text(), "...") << button;
    }
}

TEST_F(MainWindowTest, ATextSetThroughTheAccessibilityInterfaceIsTheTextThatRuns) {
    loadAndShow();
    struct Row {
        const char* name;
        std::function<void(QAccessibleInterface*)> change;
        std::string path;
    };
    // The rows build on each other and must keep their order: the insertion puts /x in front of
    // the text the second row left, and the deletion takes those two characters away again.
    const std::vector<Row> rows{
        {"the whole text set as the value",
         [](QAccessibleInterface* field) { field->setText(QAccessible::Value, "/srv/a.pdf"); },
         "/srv/a.pdf"},
        {"the text replaced, as voice control and setTextContents do",
         [](QAccessibleInterface* field) {
             const int length = field->textInterface()->characterCount();
             field->editableTextInterface()->replaceText(0, length, "/srv/b.pdf");
         },
         "/srv/b.pdf"},
        {"text inserted",
         [](QAccessibleInterface* field) { field->editableTextInterface()->insertText(0, "/x"); },
         "/x/srv/b.pdf"},
        {"text deleted",
         [](QAccessibleInterface* field) { field->editableTextInterface()->deleteText(0, 2); },
         "/srv/b.pdf"},
    };
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(control("txtInput1"));
    // Guards the rows, most of which go through this interface and would otherwise call through a
    // null pointer.
    ASSERT_NE(field->editableTextInterface(), nullptr);
    for (const Row& row : rows) {
        row.change(field);
        EXPECT_EQ(text("txtInput1").toStdString(), row.path) << row.name;
        EXPECT_EQ(window.state().paths[InputPdfField], row.path) << row.name;
        // Emptied so that the first entry is the file opened for this row. Opening it matters
        // beyond the two checks above, as it shows that a button's action uses the new text.
        host.opened.clear();
        QTest::mouseClick(control("cmdOpen"), Qt::LeftButton);
        ASSERT_EQ(host.opened.size(), 1u) << row.name;
        EXPECT_EQ(host.opened[0].file, row.path) << row.name << ": Open Input PDF opens it";
    }
}

TEST_F(MainWindowTest, AFileDroppedOnAFieldReplacesItsTextWithItsLocalPath) {
    loadAndShow();
    struct Row {
        const char* name;
        const char* field;
        std::vector<std::string> dropped;
        std::string path;
    };
    const std::vector<Row> rows{
        {"a path with a blank", "txtInput1", {"/data/in put.pdf"}, "/data/in put.pdf"},
        {"a name outside ASCII", "txtInput4", {"/data/Résumé ü.pdf"}, "/data/Résumé ü.pdf"},
        {"two files give the first", "txtInput2", {"/data/a.fdf", "/data/b.fdf"}, "/data/a.fdf"},
        {"the tool's field", "txtInput0", {"/opt/bin/pellomar"}, "/opt/bin/pellomar"},
        {"the FormInfo field", "txtInput3", {"/data/Sig9.txt"}, "/data/Sig9.txt"},
        {"a name that is not UTF-8",
         "txtInput1",
         {"/data/caf\xe9/\xff.pdf"},
         "/data/caf\xe9/\xff.pdf"},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(dropFiles(row.field, row.dropped)) << row.name;
        // nameText turns the bytes of a name into what a field shows, so the two sides are
        // compared as displayed. The state is compared as bytes, which is where a name that is not
        // UTF-8 would be seen to have changed.
        EXPECT_EQ(text(row.field), nameText(row.path)) << row.name;
        const std::size_t field = *findControl(row.field)->field;
        EXPECT_EQ(window.state().paths[field], row.path) << row.name;
    }
    EXPECT_TRUE(host.boxes.empty());
}

// A name that is not UTF-8, in the field as the Open dialog, a drop or the start-up put it, then
// edited as a user does: the real host still finds the very file, and the tool gets its name.
TEST(MainWindowNamesTest, ANameThatIsNotUtf8SurvivesAnEditOfItsFieldAndTheRunFindsTheFile) {
    const testing::ScratchFolder folder("names not UTF-8");
    const std::string notUtf8 = "caf\xe9 \xff";
    folder.makeFolder(notUtf8);
    folder.copyTool(notUtf8 + "/pellomar");
    folder.writeFile(notUtf8 + "/in.pdf");
    folder.writeFile(notUtf8 + "/in.fdf");
    // With U+FFFD for the bytes, a lossy field would name these instead.
    folder.makeFolder("caf\uFFFD \uFFFD");
    // The second folder is a complete decoy with its own tool and input files. A name that lost
    // its bytes would therefore still lead to a run that succeeds, and just the place of the
    // argument record could tell the two apart.
    folder.copyTool("caf\uFFFD \uFFFD/pellomar");
    folder.writeFile("caf\uFFFD \uFFFD/in.pdf");
    folder.writeFile("caf\uFFFD \uFFFD/in.fdf");
    const std::array<std::string, fieldCount> paths{
        folder.at(notUtf8 + "/pellomar"), folder.at(notUtf8 + "/in.pdf"),
        folder.at(notUtf8 + "/in.fdf"), "", folder.at("out.pdf")};

    testing::AnsweredHost host;
    MainWindow window(host);
    // Shown without load(), so the start-up puts nothing into the fields and the loop below is
    // what fills them. Logging is not switched on either, so no prompt for a log's name comes up.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (std::size_t field = 0; field < fieldCount; ++field) {
        auto* edit = window.findChild<QLineEdit*>(QStringLiteral("txtInput%1").arg(field));
        ASSERT_NE(edit, nullptr);
        edit->setText(nameText(paths[field]));
        // The FormInfo field stays empty. It has no last letter to type again, and calling back()
        // on an empty string is undefined.
        if (paths[field].empty()) {
            continue;
        }
        // End, Backspace, and the last letter typed again.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        // The last letter of each path is plain ASCII, so it can be typed as a Latin-1 character.
        // The bytes that are not UTF-8 stand further left and have to survive the conversion to
        // the field's text and back.
        QTest::keyClicks(edit, QString(QLatin1Char(paths[field].back())));
        EXPECT_EQ(window.state().paths[field], paths[field]) << "field " << field;
    }

    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdExecute")), Qt::LeftButton);
    ASSERT_FALSE(host.boxes.seen().empty());
    EXPECT_EQ(host.boxes.seen().back(),
              (testing::BoxScript::Seen{testing::messageCaption, testing::executionSuccessShown}));
    // The tool is a separate process that writes its record beside itself, so the test waits for
    // the file. The record holds the output first, then the PDF and the FDF, and the empty
    // FormInfo field adds no argument. Finding it in this folder proves which copy of the tool
    // ran.
    EXPECT_EQ(testing::waitForArgumentRecord(folder.path() / notUtf8 / testing::argumentRecordName),
              (std::vector<std::string>{"-o", paths[OutputPdfField], paths[InputPdfField],
                                        paths[InputFdfField]}));
    EXPECT_FALSE(fs::exists(folder.path() / "caf\uFFFD \uFFFD" / testing::argumentRecordName))
        << "another tool started";
}

}  // namespace
}  // namespace pellomar
