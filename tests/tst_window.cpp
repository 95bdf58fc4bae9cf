// The window as the user first meets it: controls, texts, focus, keys, the tree view's
// behaviour and the error box.
#include "Palettes.h"
#include "TestMain.h"
#include "Wait.h"
#include "WindowFixture.h"

#include "vcl/qt/TreeControl.h"
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolTip>
#include <climits>
#include <map>
#include <optional>

// Drives a real window with simulated clicks, keys and events, then reads the result back from its
// widgets. Each slot ending in _data fills a table, and Qt Test runs the slot of the same name
// once per row, where QFETCH picks the columns up. The tests reach controls by object name through
// widget() and share the fixture's window, which the border test destroys and builds anew. Focus,
// popups and resizing settle through the event loop, so the tests wait for them with the WAIT_
// macros before going on.
class WindowTest : public WindowFixture {
    Q_OBJECT

private slots:

    void controls_data();
    void controls();
    void frame();
    void bordersStandOutUnderAnyPalette_data();
    void bordersStandOutUnderAnyPalette();
    void startState();
    void focusStartsInEdit1WithItsTextSelected();
    void tabWalksTheTabOrder();
    void focusReasonDecidesWhetherTextIsSelected_data();
    void focusReasonDecidesWhetherTextIsSelected();
    void pasteFromTheContextMenuKeepsWhatWasTyped();
    void keysOpenAnEditBoxMenuAtTheCaret_data();
    void keysOpenAnEditBoxMenuAtTheCaret();
    void theCheckBoxTakesAClickAnywhereInItsRectangle_data();
    void theCheckBoxTakesAClickAnywhereInItsRectangle();
    void keysPressOnlyTheFocusedButton_data();
    void keysPressOnlyTheFocusedButton();
    void treeViewSettings();
    void focusFrameAloneIsNoSelection();
    void editBoxesHaveNoLengthLimit();
    void errorBox_data();
    void errorBox();
    void title_data();
    void title();

private:
    // Looks the name up at any depth under the form and gives null if nothing has it. The pointer
    // dies with the window, so it must be fetched again after window is reset or emplaced.
    QWidget* widget(const QString& name) const {
        return (*window)->Widget()->findChild<QWidget*>(name);
    }
};

namespace {

// The check box and the push buttons both come out through QAbstractButton. Anything else gives an
// empty string, which is what the TreeView1 row of controls_data expects.
QString textOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    return {};
}

// Where the style draws a control's text, which must show whole.
QRect textRoom(QWidget* control) {
    QStyle* style = control->style();
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // The style reads its input from an option, not from the widget. initFrom copies only what
        // all widgets share, such as the rectangle, state and font metrics, so the caption has to
        // be added by hand.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return style->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        // initFrom leaves lineWidth at 0, and the frame would then count as room for text.
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const int margin = 2; // QLineEdit's own horizontal text margin
        // The margin comes off both sides, so the text has 4 pixels less than the style's own
        // rectangle.
        return style->subElementRect(QStyle::SE_LineEditContents, &option, edit)
            .adjusted(margin, 0, -margin, 0);
    }
    // Reached by the tree, whose expected text is empty and so fits in whatever room there is.
    return control->rect();
}

// Must agree with the numbers in the tabOrder column of controls_data: an entry's index here, 0 to
// 10, is its number there. Inside controls() the fetched column of the same name hides this array.
const char* const tabOrder[] = {"Edit1",     "Edit2",     "Edit3",   "Edit4",   "Edit5",  "Button1",
                                "TreeView1", "CheckBox1", "Button2", "Button3", "Button4"};

} // namespace

// clang-format off
void WindowTest::controls_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tabOrder");

    // The row's tag is also the object name that controls() looks up, so a row cannot be renamed
    // freely. The edit boxes are 41 wide with gaps of 6: 8 + 41 + 6 = 55 is where Edit2 starts.
    QTest::newRow("Edit1") << "QLineEdit" << QRect(8, 8, 41, 21) << "Edit1" << 0;
    QTest::newRow("Edit2") << "QLineEdit" << QRect(55, 8, 41, 21) << "Edit2" << 1;
    QTest::newRow("Edit3") << "QLineEdit" << QRect(102, 8, 41, 21) << "Edit3" << 2;
    QTest::newRow("Edit4") << "QLineEdit" << QRect(149, 8, 41, 21) << "Edit4" << 3;
    QTest::newRow("Edit5") << "QLineEdit" << QRect(196, 8, 41, 21) << "Edit5" << 4;
    QTest::newRow("Button1") << "QPushButton" << QRect(314, 8, 75, 21) << "Добавить" << 5;
    // Named by a base class, which is enough because inherits() accepts any ancestor. The tree's
    // right edge, 8 + 381 = 389, lines up with that of Button1, 314 + 75.
    QTest::newRow("TreeView1") << "QAbstractScrollArea" << QRect(8, 35, 381, 142) << "" << 6;
    // The check box stands in the top row but comes after the tree in the tab order, so position
    // on screen does not give the order.
    QTest::newRow("CheckBox1") << "QCheckBox" << QRect(243, 8, 65, 17) << "Подпункт" << 7;
    QTest::newRow("Button2") << "QPushButton" << QRect(8, 183, 75, 21) << "Удалить" << 8;
    QTest::newRow("Button3") << "QPushButton" << QRect(89, 183, 75, 21) << "Вверх" << 9;
    QTest::newRow("Button4") << "QPushButton" << QRect(170, 183, 75, 21) << "Вниз" << 10;
}
// clang-format on

void WindowTest::controls() {
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, tabOrder);

    QWidget* control = widget(QTest::currentDataTag());
    QVERIFY(control);
    QVERIFY(control->inherits(qPrintable(className)));
    QCOMPARE(control->parentWidget(), (*window)->Widget());
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(textOf(control), text);
    QVERIFY(control->isVisible());
    // Room reaching outside the control would be clipped, and the width test below would then pass
    // on pixels nobody sees. Hence the containment check comes first.
    const QRect room = textRoom(control);
    QVERIFY2(control->rect().contains(room), "text room outside the control");
    QVERIFY2(control->fontMetrics().horizontalAdvance(text) <= room.width(),
             qPrintable(QStringLiteral("'%1' needs %2 pixels, has %3")
                            .arg(text)
                            .arg(control->fontMetrics().horizontalAdvance(text))
                            .arg(room.width())));
    // Its place in Qt's focus chain, counted from Edit1 among the window's controls.
    int place = 0;
    // Each widget passed on the way adds 1 if its parent is the form itself. Inner widgets, such
    // as the tree's viewport, are in the chain too but add nothing. For CheckBox1 the loop passes
    // five edit boxes, Button1 and TreeView1, giving 7; for Edit1 it does not run at all, giving
    // 0.
    for (QWidget* w = widget("Edit1"); w != control; w = w->nextInFocusChain())
        place += w->parentWidget() == (*window)->Widget() ? 1 : 0;
    QCOMPARE(place, tabOrder);
}

void WindowTest::frame() {
    QWidget* form = (*window)->Widget();
    QCOMPARE(form->windowTitle(), "Компонент TTreeview и динамические структуры");
    QCOMPARE(form->size(), QSize(397, 209));
    QVERIFY(form->isWindow());
    QCOMPARE(QFontInfo(form->font()).family(), "Tahoma");
    QCOMPARE(form->font().pixelSize(), 11);
    // The form takes the button colour as its background, and the border test relies on the same
    // rule when it works out what lies behind a control.
    QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
    QVERIFY(form->autoFillBackground());
    // The program's own icon, built into it. Each size a desktop asks for is drawn for it, pixel
    // for pixel, not shrunk from a larger one.
    for (const int size : {16, 24, 32, 48}) {
        // An icon missing from the resources loads as a null image of size 0 x 0, so the size
        // check below fails before any pixels are compared.
        const QImage drawn(QStringLiteral(":/icons/org.treelist.treelist-%1.png").arg(size));
        QCOMPARE(drawn.size(), QSize(size, size));
        // pixmap() can scale a larger picture down when a size is lacking, so the size must be
        // listed as available in its own right.
        QVERIFY(form->windowIcon().availableSizes().contains(QSize(size, size)));
        // Images of different pixel formats do not compare equal even when they look the same, so
        // the icon's picture is first brought to the format of the drawn one.
        QCOMPARE(form->windowIcon().pixmap(size).toImage().convertToFormat(drawn.format()), drawn);
    }

    // Resizable, and resizing moves nothing: what no longer fits is clipped.
    QVERIFY(form->minimumSize() != form->maximumSize());
    // Smaller than the layout on purpose: Button1 starts at x = 314, wholly outside the new width
    // of 200, and must still keep its place.
    form->resize(200, 100);
    WAIT_COMPARE(form->size(), QSize(200, 100));
    QCOMPARE(widget("Button1")->geometry(), QRect(314, 8, 75, 21));
    QCOMPARE(widget("TreeView1")->geometry(), QRect(8, 35, 381, 142));
}

// clang-format off
void WindowTest::bordersStandOutUnderAnyPalette_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("changedWhileOpen");

    // Three palettes by three controls by two ways of getting the palette make 18 rows.
    for (const char* palette : {"default", "dark", "dark, lost grey"}) {
        for (const char* control : {"Edit2", "CheckBox1", "TreeView1"}) {
            QTest::addRow("%s, %s", control, palette) << palette << control << false;
            QTest::addRow("%s, %s, changed to while open", control, palette) << palette << control << true;
        }
    }
}
// clang-format on

// The border round an edit box, the check box's box and the tree stands out from the window
// behind it by 3:1 at least, all the way round but for its corners.
void WindowTest::bordersStandOutUnderAnyPalette() {
    QFETCH(QString, palette);
    QFETCH(QString, control);
    QFETCH(bool, changedWhileOpen);

    // The window takes the scheme the desktop has when it opens, and follows it as it changes.
    if (!changedWhileOpen)
        window.reset();
    // Stays in scope to the end of the test. For a window that opens under the scheme, the old one
    // is destroyed before this line and the new one built after it; otherwise the open window
    // would get the change and both kinds of row would test the same thing.
    const ScopedPalette scheme(paletteNamed(palette));
    if (!changedWhileOpen)
        window.emplace();
    // Looked up only now, since a pointer taken before the window was rebuilt would dangle.
    QWidget* shown = widget(control);
    // Lets pending events, a palette change among them, be handled before the picture is taken.
    QCoreApplication::processEvents();
    const QImage image = shown->grab().toImage();
    // For the edit box and the tree the border is the widget's outer edge. For the check box it is
    // the edge of the indicator alone, since the caption has no border.
    QRect border = shown->rect();
    if (auto* box = qobject_cast<QCheckBox*>(shown)) {
        QStyleOptionButton option;
        option.initFrom(box);
        border = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    }
    const QColor behind = (*window)->Widget()->palette().color(QPalette::Window);
    // The window is filled with the scheme's button face.
    QCOMPARE(behind, paletteNamed(palette).color(QPalette::Button));
    // The palette says only what colour is meant, so a painted pixel is checked as well. The point
    // (2, 2) is clear of the controls, the nearest of which starts at (8, 8).
    QCOMPARE((*window)->Widget()->grab().toImage().pixelColor(2, 2), behind);
    int ring = 0;
    int standingOut = 0;
    const auto count = [&](int x, int y) {
        ++ring;
        standingOut += contrastRatio(image.pixelColor(x, y), behind) >= 3.0 ? 1 : 0;
    };
    // Both loops stop short of the corners, and QRect's right() and bottom() are the last pixels
    // inside. For Edit2, 41 x 21, x runs from 1 to 39 and y from 1 to 19, so the ring has 2 * 39 +
    // 2 * 19 = 116 pixels.
    for (int x = border.left() + 1; x < border.right(); ++x) {
        count(x, border.top());
        count(x, border.bottom());
    }
    for (int y = border.top() + 1; y < border.bottom(); ++y) {
        count(border.left(), y);
        count(border.right(), y);
    }
    // Checked once after counting, not pixel by pixel, so that a failure tells how much of the
    // border is too faint.
    QVERIFY2(
        standingOut == ring,
        qPrintable(
            QStringLiteral("%1 of the border's %2 pixels stand out").arg(standingOut).arg(ring)));
}

// The tree starts empty but the list does not: head already points to one record with no
// successor, and its text is nothing but separators.
void WindowTest::startState() {
    QCOMPARE((*window)->TreeView1->Items->Count(), 0);
    QVERIFY(!(*window)->CheckBox1->Checked());
    QVERIFY(head);
    QCOMPARE(head->next, nullptr);
    QCOMPARE(records(), QStringList{"|||||"});
    QCOMPARE(z::live(), 1);
}

void WindowTest::focusStartsInEdit1WithItsTextSelected() {
    auto* edit1 = qobject_cast<QLineEdit*>(widget("Edit1"));
    WAIT_COMPARE(QApplication::focusWidget(), edit1);
    QCOMPARE(edit1->selectedText(), "Edit1");
}

void WindowTest::tabWalksTheTabOrder() {
    WAIT_COMPARE(QApplication::focusWidget(), widget("Edit1"));
    QStringList walked = {QApplication::focusWidget()->objectName()};
    for (std::size_t i = 0; i < std::size(tabOrder); ++i) {
        // The key goes to whichever widget has the focus now, as each Tab moves it on. Sending all
        // of them to Edit1 would not walk the chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QStringList expected(std::begin(tabOrder), std::end(tabOrder));
    // Eleven Tabs from Edit1 give twelve names, the last of them Edit1 again, which shows that the
    // order wraps round.
    QCOMPARE(walked, expected << "Edit1");
    // An edit box reached by Tab has its text selected, ready to be typed over.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(qobject_cast<QLineEdit*>(widget("Edit2"))->selectedText(), "Edit2");
}

// Qt::FocusReason is a plain enum; the table needs it as a type of its own.
struct Reason {
    Qt::FocusReason value;
};
Q_DECLARE_METATYPE(Reason)

// clang-format off
void WindowTest::focusReasonDecidesWhetherTextIsSelected_data() {
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<bool>("selected");

    // Only the two ways of arriving by Tab select the text. The other rows guard a caret or a
    // selection the user has already placed.
    QTest::newRow("Tab") << Reason{Qt::TabFocusReason} << true;
    QTest::newRow("Shift+Tab") << Reason{Qt::BacktabFocusReason} << true;
    QTest::newRow("a click") << Reason{Qt::MouseFocusReason} << false;
    QTest::newRow("a context menu closing") << Reason{Qt::PopupFocusReason} << false;
    QTest::newRow("the window activated again") << Reason{Qt::ActiveWindowFocusReason} << false;
    QTest::newRow("any other reason") << Reason{Qt::OtherFocusReason} << false;
}
// clang-format on

void WindowTest::focusReasonDecidesWhetherTextIsSelected() {
    QFETCH(Reason, reason);
    QFETCH(bool, selected);

    auto* edit2 = qobject_cast<QLineEdit*>(widget("Edit2"));
    // The focus has to be elsewhere first: setFocus() on a widget that already has it sends no
    // focus event, and the reason would never be looked at.
    widget("Button1")->setFocus();
    WAIT_COMPARE(QApplication::focusWidget(), widget("Button1"));
    // Setting the caret also drops any selection, so whatever is selected afterwards was selected
    // by the focus change.
    edit2->setCursorPosition(2);
    edit2->setFocus(reason.value);
    WAIT_COMPARE(QApplication::focusWidget(), edit2);
    QCOMPARE(edit2->selectedText(), selected ? "Edit2" : "");
}

// Right-click, Paste with the caret at the end: the pasted text joins what was typed.
void WindowTest::pasteFromTheContextMenuKeepsWhatWasTyped() {
    auto* edit1 = qobject_cast<QLineEdit*>(widget("Edit1"));
    // Must come before the menu is opened, because QLineEdit enables Paste according to what the
    // clipboard holds at that moment.
    QGuiApplication::clipboard()->setText("+pasted");
    // The text of Edit1 starts out selected, and a paste would replace it. The click clears the
    // selection, and end(false) then moves the caret to the end without marking anything. If the
    // closing menu selected the text again, the result would be "+pasted" alone.
    QTest::mouseClick(edit1, Qt::LeftButton, {}, edit1->rect().center());
    edit1->end(false);
    QContextMenuEvent event(QContextMenuEvent::Mouse, edit1->rect().center(),
                            edit1->mapToGlobal(edit1->rect().center()));
    QApplication::sendEvent(edit1, &event);
    WAIT_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Found by its shortcut, which reads the same in every language.
    const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().endsWith(u'\t' + pasteKey))
            paste = action;
    }
    QVERIFY(paste);
    // Chosen by the keyboard: Qt's offscreen platform, from Qt 6.8 on, triggers no menu item
    // on a mouse click, where a real X server does; both trigger it on Return.
    menu->setActiveAction(paste);
    QTest::keyClick(menu, Qt::Key_Return);
    WAIT_COMPARE(edit1->text(), "Edit1+pasted");
}

// clang-format off
void WindowTest::keysOpenAnEditBoxMenuAtTheCaret_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");

    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
    QTest::newRow("F10 alone: no menu") << int(Qt::Key_F10) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+F10: no menu") << int(Qt::Key_F10) << int(Qt::ControlModifier) << false;
}
// clang-format on

void WindowTest::keysOpenAnEditBoxMenuAtTheCaret() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);

    auto* edit = qobject_cast<QLineEdit*>(widget("Edit3"));
    edit->setFocus();
    WAIT_COMPARE(QApplication::focusWidget(), edit);
    // Puts the caret after "Ed", so that a menu opened at either end of the text would be in the
    // wrong place.
    edit->setCursorPosition(2);
    // Taken before the key is sent. The cursor rectangle is in the edit box's own coordinates,
    // while a menu's position is on the screen, hence the mapping.
    const QPoint caret =
        edit->mapToGlobal(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    // Through the window, as the window system delivers a key. (The Menu key becomes a menu in
    // the X platform plugin, which the offscreen one lacks: tst_pointer presses it for real.)
    QTest::keyClick(edit->window()->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (!opens) {
        // There is nothing to wait for when no menu is expected, so the pending events are run
        // once to give a wrong one its chance to open. The unchanged text shows that the key typed
        // nothing either.
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(edit->text(), "Edit3");
        return;
    }
    WAIT_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failing QCOMPARE returns from the function at once. The guard closes the menu on that path
    // too, so an open popup does not take the input of later tests.
    const auto closeMenu = qScopeGuard([menu] { menu->close(); });
    QCOMPARE(menu->pos(), caret);
}

// clang-format off
// Points of the box's 65 x 17 rectangle, its corners and the middle of its edges among them.
void WindowTest::theCheckBoxTakesAClickAnywhereInItsRectangle_data() {
    QTest::addColumn<QPoint>("at");

    // Coordinates count from 0, so the last column of the 65 x 17 rectangle is 64 and the last row
    // 16.
    QTest::newRow("top left corner") << QPoint(0, 0);
    QTest::newRow("top row, on the caption") << QPoint(40, 0);
    QTest::newRow("top right corner") << QPoint(64, 0);
    QTest::newRow("bottom left corner") << QPoint(0, 16);
    QTest::newRow("bottom row, on the caption") << QPoint(40, 16);
    QTest::newRow("bottom right corner") << QPoint(64, 16);
    QTest::newRow("right of the caption") << QPoint(63, 8);
    QTest::newRow("on the box") << QPoint(6, 8);
}
// clang-format on

void WindowTest::theCheckBoxTakesAClickAnywhereInItsRectangle() {
    QFETCH(QPoint, at);

    auto* box = qobject_cast<QCheckBox*>(widget("CheckBox1"));
    // The table's corners are corners only at this size. If the box changes, the points must
    // change with it.
    QCOMPARE(box->size(), QSize(65, 17));
    QVERIFY(!box->isChecked());
    // Two clicks at the same point, so that both checking and unchecking are seen to work there.
    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QVERIFY(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QVERIFY(!box->isChecked());
}

// clang-format off
void WindowTest::keysPressOnlyTheFocusedButton_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // How many times the key repeats while held, after its first press.
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QString>("pressed");

    // Held as an int because the values streamed into a row must have exactly the type of their
    // column; the casts in the rows are there for the same reason.
    const int none = Qt::NoModifier;
    for (const QString button : {"Button1", "Button2", "Button3", "Button4"}) {
        QTest::addRow("Enter on %s", qPrintable(button)) << button << int(Qt::Key_Return) << none << 0 << button;
        // Qt gives the keypad's Enter a key code of its own and sets KeypadModifier with it. A
        // button that accepted Enter only with no modifier at all would miss it, while Ctrl+Enter
        // must press nothing.
        QTest::addRow("keypad Enter on %s", qPrintable(button)) << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0 << button;
        QTest::addRow("Space on %s", qPrintable(button)) << button << int(Qt::Key_Space) << none << 0 << button;
        QTest::addRow("Esc on %s", qPrintable(button)) << button << int(Qt::Key_Escape) << none << 0 << "";
        // One press and three repeats must still make a single click.
        QTest::addRow("Enter held on %s: once", qPrintable(button)) << button << int(Qt::Key_Return) << none << 3 << button;
        QTest::addRow("Ctrl+Enter on %s", qPrintable(button)) << button << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0 << "";
    }
    // None of these controls may pass Enter on to a button, as a dialog does with its default
    // button; an empty pressed column means no clicks anywhere.
    for (const QString control : {"Edit1", "Edit5", "TreeView1", "CheckBox1"}) {
        QTest::addRow("Enter on %s", qPrintable(control)) << control << int(Qt::Key_Return) << none << 0 << "";
        QTest::addRow("keypad Enter on %s", qPrintable(control)) << control << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0 << "";
        QTest::addRow("Esc on %s", qPrintable(control)) << control << int(Qt::Key_Escape) << none << 0 << "";
    }
}
// clang-format on

void WindowTest::keysPressOnlyTheFocusedButton() {
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, repeats);
    QFETCH(QString, pressed);

    window->build("A");
    // The spies are held by pointer because a QSignalSpy can be neither copied nor moved into the
    // map.
    std::map<QString, std::unique_ptr<QSignalSpy>> spies;
    for (const QString name : {"Button1", "Button2", "Button3", "Button4"})
        spies[name] = std::make_unique<QSignalSpy>(qobject_cast<QPushButton*>(widget(name)),
                                                   &QPushButton::clicked);
    widget(focused)->setFocus();
    WAIT_COMPARE(QApplication::focusWidget(), widget(focused));
    const auto held = Qt::KeyboardModifiers(modifiers);
    QTest::keyPress(widget(focused), Qt::Key(key), held);
    for (int i = 0; i < repeats; ++i) {
        // The last argument marks the event as an auto-repeat. The repeats go between the press
        // and the release, as they do when a key is held down.
        QKeyEvent repeated(QEvent::KeyPress, key, held, QString(), true);
        QApplication::sendEvent(widget(focused), &repeated);
    }
    QTest::keyRelease(widget(focused), Qt::Key(key), held);
    // All four buttons are checked, not just the focused one. For Enter on Button2 the counts must
    // be 1 for Button2 and 0 for the others.
    for (const auto& [name, spy] : spies)
        QVERIFY2(spy->count() == (name == pressed ? 1 : 0), qPrintable(name));
    // Esc must not close the window, as it would a dialog.
    QVERIFY((*window)->Widget()->isVisible());
}

// The rest of the classic settings (lines, buttons, the selection on the label alone, editing
// in place, no dragging) show in what the tree draws and does (tst_treeview, tst_treeinput).
void WindowTest::treeViewSettings() {
    window->build("A(B),C");
    QCOMPARE((*window)->TreeView1->Indent(), 19);
    // C is a top-level node, yet its row starts one whole indent in from the left.
    QCOMPARE(window->tree().rowRect(*window->node("C")).left(), 19);
    QCOMPARE(window->tree().focusPolicy(), Qt::StrongFocus);
    // The viewport is a widget of its own, which would take drops even if the tree refused them,
    // so both are asked.
    QVERIFY(!window->tree().acceptDrops() && !window->tree().viewport()->acceptDrops());
}

void WindowTest::focusFrameAloneIsNoSelection() {
    window->build("A,B");
    TreeControl& tree = window->tree();
    // Makes A current without selecting it: the frame is on A, but Selected() stays null.
    tree.makeCurrent(window->node("A"), false);
    QCOMPARE((*window)->TreeView1->Selected(), nullptr);

    // With nothing selected the button must leave both nodes in place; acting on the current node
    // would remove A.
    TestWindow::click((*window)->Button2);
    QCOMPARE(treeShape(*(*window)->TreeView1), "A,B");

    // A click on a node's label selects it, and then it is what the commands act on.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      tree.rowRect(*window->node("B")).topLeft() + QPoint(4, 8));
    QCOMPARE((*window)->TreeView1->Selected(), window->node("B"));
}

void WindowTest::editBoxesHaveNoLengthLimit() {
    for (int i = 1; i <= 5; ++i) {
        auto* edit = qobject_cast<QLineEdit*>(widget(QStringLiteral("Edit%1").arg(i)));
        // QLineEdit's own default limit is 32767 characters, so this holds only if the limit has
        // been raised for each box.
        QCOMPARE(edit->maxLength(), INT_MAX);
    }
    // Well over QLineEdit's default limit, so a box that still had it would cut the text short.
    const QString text(100000, u'ж');
    auto* edit1 = qobject_cast<QLineEdit*>(widget("Edit1"));
    // insert() replaces the selection. Without this line the old "Edit1" would remain in the text
    // and the comparison would fail.
    edit1->selectAll();
    edit1->insert(text);
    QCOMPARE(toQ((*window)->Edit1->Text()), text);
}

// clang-format off
void WindowTest::errorBox_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // The rows follow one rule: a full stop is added when the last character sorts after it. '?',
    // '>' and letters of either alphabet do; '!', ',' and the full stop itself do not. An empty
    // message stays empty.
    QTest::newRow("a full stop is appended") << "Out of memory" << "Out of memory.";
    QTest::newRow("ending in a full stop") << "Done." << "Done.";
    QTest::newRow("ending in a question mark, which sorts after it") << "Why?" << "Why?.";
    QTest::newRow("ending in an exclamation mark, which sorts before it") << "Stop!" << "Stop!";
    QTest::newRow("ending in a comma") << "one," << "one,";
    QTest::newRow("Cyrillic") << "Ошибка" << "Ошибка.";
    QTest::newRow("markup is shown as typed") << "<b>bold</b>" << "<b>bold</b>.";
    QTest::newRow("empty") << "" << "";
}
// clang-format on

void WindowTest::errorBox() {
    QFETCH(QString, message);
    QFETCH(QString, shown);

    // No test hook: the box itself must come up, modal, and go on OK.
    Application->OnException = nullptr;
    // The box is gone by the time Dispatch returns, so its properties are copied out while it is
    // up. Afterwards this pointer may only be compared with null, not followed.
    QMessageBox* seen = nullptr;
    QString text, caption;
    QMessageBox::Icon icon{};
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format{};
    bool buttonIcons = true;
    int width = 0, titleRoom = 0;
    // Must be set before Dispatch, which does not return until the box is closed. The timer then
    // fires inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!seen)
            return;
        text = seen->text();
        caption = seen->windowTitle();
        icon = seen->icon();
        buttons = seen->standardButtons();
        format = seen->textFormat();
        buttonIcons = !seen->button(QMessageBox::Ok)->icon().isNull();
        width = seen->width();
        // The title beside the frame's icon and buttons.
        titleRoom = seen->fontMetrics().horizontalAdvance(caption) +
                    4 * seen->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // Comes last, since the click closes the box and lets Dispatch return.
        seen->button(QMessageBox::Ok)->click();
    });
    Application->Dispatch([&](TObject*) { throw Exception(message.toStdString()); },
                          (*window).operator->());

    // Still null if no message box was the active modal widget when the timer fired, in which case
    // the copied values mean nothing.
    QVERIFY(seen);
    QCOMPARE(text, shown);
    QCOMPARE(caption, toQ(Application->Title()));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::Ok);
    QCOMPARE(format, Qt::PlainText);
    QVERIFY2(!buttonIcons, "the OK button carries an icon");
    QVERIFY2(width >= titleRoom,
             qPrintable(QStringLiteral("%1 wide, the title needs %2").arg(width).arg(titleRoom)));
    QVERIFY((*window)->Widget()->isVisible());
}

// clang-format off
void WindowTest::title_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    // The folder is dropped, the name is cut at its first full stop, the first letter is kept as
    // it is and the rest go lower case. So "Project1.old.EXE" gives "Project1", and "treelist"
    // does not gain a capital.
    QTest::newRow("plain name") << "/usr/bin/treelist" << "treelist";
    QTest::newRow("letters after the first go lower case") << "/opt/TreeList" << "Treelist";
    QTest::newRow("cut at the first full stop") << "C:/Apps/Project1.old.EXE" << "Project1";
    QTest::newRow("Cyrillic name") << "/tmp/ДЕРЕВО.bin" << "Дерево";
    // Uses the real path of the running program, so this row depends on the test binary's name.
    QTest::newRow("this test") << QCoreApplication::applicationFilePath() << "tst_window";
}
// clang-format on

void WindowTest::title() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(toQ(TApplication::TitleOf(fromQ(path))), title);
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included here, after
// the class, for its slots to be found and linked.
TREELIST_TEST_MAIN(WindowTest)
#include "tst_window.moc"
