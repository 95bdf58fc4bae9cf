// Qt's own texts in the user's language: an edit box's context menu reads Russian under a
// Russian locale and English under the C locale; and under any, a right-to-left one included,
// the window is laid out left to right. Run once in each (see CMakeLists.txt).
#include "TestMain.h"
#include "TestWindow.h"
#include "Wait.h"

#include "vcl/qt/TreeControl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <memory>
#include <vector>

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void contextMenuSpeaksTheUsersLanguage();
    void theWindowIsLaidOutLeftToRight();
};

void LanguageTest::contextMenuSpeaksTheUsersLanguage() {
    TestWindow window;
    auto* edit = static_cast<QLineEdit*>(window->Edit1->Widget());
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0).remove(u'&');
    }
    if (QLocale().language() != QLocale::Russian && QLocale().language() != QLocale::C &&
        QLocale().language() != QLocale::English)
        QSKIP("only the Russian and the English texts are checked");
    const bool russian = QLocale().language() == QLocale::Russian;
    const QStringList expected =
        russian ? QStringList{"Отменить действие", "Повторить действие", "Вырезать",
                              "Копировать",        "Вставить",           "Удалить",
                              "Выделить всё"}
                : QStringList{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
    QCOMPARE(texts, expected);
}

// The vertical scroll bar at the tree's right, the horizontal one starting at its left, the
// check box's box left of its caption, whatever direction the language writes in.
void LanguageTest::theWindowIsLaidOutLeftToRight() {
    TestWindow window;
    std::vector<ShapeEntry> rows{{QString(200, u'w'), 0}};
    for (int i = 0; i < 40; ++i)
        rows.push_back({QStringLiteral("r%1").arg(i), 0});
    window.build(rows);
    window->Widget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window->Widget()));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    TreeControl& tree = window.tree();
    tree.settle();
    WAIT_VERIFY(tree.verticalScrollBar()->isVisible());
    const int barLeft = tree.verticalScrollBar()->mapTo(&tree, QPoint(0, 0)).x();
    const int viewRight = tree.viewport()->mapTo(&tree, QPoint(tree.viewport()->width(), 0)).x();
    QVERIFY2(barLeft >= viewRight, "the vertical scroll bar is not at the tree's right");
    WAIT_VERIFY(tree.horizontalScrollBar()->isVisible());
    QCOMPARE(tree.horizontalScrollBar()->value(), tree.horizontalScrollBar()->minimum());
    QCOMPARE(tree.horizontalScrollBar()->layoutDirection(), Qt::LeftToRight);
    auto* box = static_cast<QCheckBox*>(window->CheckBox1->Widget());
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QRect caption = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    QVERIFY2(indicator.right() < caption.left(), "the check box's box is not left of its caption");
}

TREELIST_TEST_MAIN(LanguageTest)
#include "tst_language.moc"
