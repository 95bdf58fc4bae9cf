// Qt's own texts in the user's language: an edit box's context menu reads Russian under a
// Russian locale and English under the C locale. Run once in each (see CMakeLists.txt).
#include "TestMain.h"
#include "TestWindow.h"

#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <memory>

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void contextMenuSpeaksTheUsersLanguage();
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
    const bool russian = QLocale().language() == QLocale::Russian;
    const QStringList expected =
        russian ? QStringList{"Отменить действие", "Повторить действие", "Вырезать",
                              "Копировать",        "Вставить",           "Удалить",
                              "Выделить всё"}
                : QStringList{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
    QCOMPARE(texts, expected);
}

TREELIST_TEST_MAIN(LanguageTest)
#include "tst_language.moc"
