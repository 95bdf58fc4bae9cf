// Draws the pictures in docs/: the window with a few entries, as it opens under the default
// scheme, and the top left of its tree zoomed six times at a scale of 1.25 and of 2, each pixel
// a square, so that the lines' dots and the boxes' edges show. Run it once for each scale:
//   QT_QPA_PLATFORM=offscreen build/dev/tests/docs_pictures docs
//   QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1.25 build/dev/tests/docs_pictures docs
//   QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 build/dev/tests/docs_pictures docs
#include "TestWindow.h"

#include "vcl/TApplication.h"
#include "vcl/qt/TreeControl.h"

#include <QImage>

#include <cstdio>

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: docs_pictures FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    TestWindow window;
    window.build("Фрукты(Яблоки(Антоновка,Белый налив),Груши),Овощи(Морковь),Ягоды");
    for (TTreeNode* node = window.nodes().GetFirstNode(); node; node = node->GetNext())
        node->Expand(false);
    window.select("Груши");
    window.tree().setFocus();
    QCoreApplication::processEvents();
    const QImage shot = window->Widget()->grab().toImage();
    const double ratio = shot.devicePixelRatio();
    if (ratio == 1.0) {
        shot.save(folder + "/window.png");
        return 0;
    }
    QWidget* view = window.tree().viewport();
    const QPoint corner = view->mapTo(window->Widget(), QPoint(0, 0));
    const QRect zoomed(int(corner.x() * ratio), int(corner.y() * ratio), int(90 * ratio),
                       int(56 * ratio));
    shot.copy(zoomed)
        .scaled(zoomed.size() * 6, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(folder + QStringLiteral("/tree-x%1.png").arg(ratio));
    return 0;
}
