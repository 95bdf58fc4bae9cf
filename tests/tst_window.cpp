#include "TestMain.h"
class T : public QObject {
    Q_OBJECT
};
TREELIST_TEST_MAIN(T)
#include "tst_window.moc"
