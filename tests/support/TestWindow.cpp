// A fresh window for each test, and the checks that its tree and its entry list agree.
#include "TestWindow.h"

#include "vcl/SlotPool.h"
#include "vcl/TApplication.h"
#include "vcl/qt/QtString.h"
#include "vcl/qt/TreeControl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
// Records given up when a looping list could not be freed. They stay allocated, so they are
// subtracted from later counts, or each following test would fail too.
long abandonedRecords = 0;
}

long liveRecords() {
    return z::live() - abandonedRecords;
}

// Stops one past the number of live records: with 3 alive, a list that loops gives 4. A caller
// therefore only has to compare the two numbers.
long listLength() {
    long length = 0;
    for (const z* element = head; element && length <= liveRecords(); element = element->next)
        ++length;
    return length;
}

// The exception handler is set before the window is shown, so errors raised while showing are
// collected too. It captures this, which is why the destructor takes it away first.
TestWindow::TestWindow() : form_(std::make_unique<TForm1>()) {
    Form1 = form_.get();
    Application->OnException = [this](TObject*, const String& message) { errors << toQ(message); };
    form_->Show();
    form_->Widget()->activateWindow();
    if (!QTest::qWaitForWindowActive(form_->Widget()))
        qWarning("the test window did not become active");
}

TestWindow::~TestWindow() {
    Application->OnException = nullptr;
    // A list that loops back on itself cannot be freed; a test has failed on it already.
    const long length = listLength();
    if (length > liveRecords()) {
        // Assigned, not added, because z::live() still includes the records abandoned earlier.
        // With 3 abandoned before and 2 looping now it becomes 5, and liveRecords() is back at 0.
        abandonedRecords = z::live();
        head = nullptr;
    }
    // The form is destroyed while Form1 still points to it, and the global is cleared only
    // afterwards.
    form_.reset();
    Form1 = nullptr;
}

void TestWindow::build(const QString& shape, RecordTexts record) {
    build(preorder(Shape::parse(shape)), record);
}

// Makes node and record of each entry in the same step, so the k-th record belongs to the k-th
// node in pre-order.
void TestWindow::build(const std::vector<ShapeEntry>& entries, RecordTexts record) {
    while (TTreeNode* first = nodes().GetFirstNode())
        nodes().Delete(first);
    freeList();
    // The pointer to fill next: head at first, then the next field of the element just made, so
    // the first record needs no case of its own.
    z** link = &head;
    // The last node made on each level down to the current one.
    std::vector<TTreeNode*> path;
    for (const ShapeEntry& entry : entries) {
        // Cuts the path down to the entry's ancestors, leaving its parent last. For depths 0, 1,
        // 1, 2 the third entry finds two nodes on the path, drops the second and goes under the
        // first. A jump of more than one level would pad the path with null pointers and lose the
        // parent.
        path.resize(std::size_t(entry.depth));
        TTreeNode* node =
            nodes().AddChild(path.empty() ? nullptr : path.back(), fromQ(entry.label));
        path.push_back(node);
        // The record must split into at least six parts. A label that itself contains '|' would
        // shift the parts after it.
        const QStringList texts = record(entry.label, entry.depth).split(u'|');
        z* element = new z;
        element->next = nullptr;
        element->text1 = fromQ(texts[0]);
        element->text2 = fromQ(texts[1]);
        element->text3 = fromQ(texts[2]);
        element->text4 = fromQ(texts[3]);
        element->text5 = fromQ(texts[4]);
        element->leveltext = fromQ(texts[5]);
        *link = element;
        link = &element->next;
    }
}

// With duplicate labels only the first in pre-order can be reached; selectAt() reaches the others.
TTreeNode* TestWindow::node(const QString& label) const {
    for (TTreeNode* node = nodes().GetFirstNode(); node; node = node->GetNext()) {
        if (toQ(node->Text()) == label)
            return node;
    }
    return nullptr;
}

void TestWindow::select(const QString& label) {
    // An empty label means no node here, so a node whose label is empty has to be selected by its
    // position.
    if (label.isEmpty()) {
        form_->TreeView1->SetSelected(nullptr);
        return;
    }
    TTreeNode* target = node(label);
    if (!target)
        qFatal("no node %s", qPrintable(label));
    form_->TreeView1->SetSelected(target);
}

void TestWindow::selectAt(int position) {
    form_->TreeView1->SetSelected(position < 0 ? nullptr : nodes().Item(position));
}

// Sets the state instead of toggling it, so asking twice for the same value does not flip it back.
void TestWindow::setSubItem(bool ticked) {
    static_cast<QCheckBox*>(form_->CheckBox1->Widget())->setChecked(ticked);
}

void TestWindow::rename(int position, const QString& label) {
    // The node is selected before the key is sent, since F2 carries no position of its own.
    form_->TreeView1->SetSelected(nodes().Item(position));
    QWidget* tree = form_->TreeView1->Widget();
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    // A guarded pointer, because the editor is a widget that gets deleted when the edit is over.
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Edit1 is a line edit as well, so finding one in focus does not prove that the tree opened
    // its editor.
    if (!editor || editor == form_->Edit1->Widget())
        qFatal("F2 opened no editor");
    editor->setText(label);
    QTest::keyClick(editor, Qt::Key_Return);
    // The edit ends with the key; the editor itself goes from the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TreeControl& TestWindow::tree() const {
    return static_cast<TreeControl&>(*form_->TreeView1->Widget());
}

// When a row reaches down to the point tested, nothing is clicked and nothing reported.
void TestWindow::clickBelowTheRows() {
    const QPoint bottom(4, tree().viewport()->height() - 2);
    if (!tree().nodeAt(bottom))
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, bottom);
}

// Texts past the fifth are ignored, and boxes without a text keep what they hold.
void TestWindow::setEdits(const QStringList& texts) {
    TEdit* edits[] = {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5};
    for (qsizetype i = 0; i < texts.size() && i < 5; ++i)
        static_cast<QLineEdit*>(edits[i]->Widget())->setText(texts[i]);
}

void TestWindow::click(TButton* button) {
    auto* widget = static_cast<QPushButton*>(button->Widget());
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QString toQ(const String& text) {
    return toQString(text);
}

// Built from pointer and size, so a NUL inside the text does not end it.
QString toQ(const RecordText& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

String fromQ(const QString& text) {
    return fromQString(text);
}

// The lambda is handed itself as self in order to recurse, one call for each level of the tree.
// Labels are not escaped, so one containing a comma or a bracket reads like structure.
QString treeShape(const TTreeView& view) {
    auto render = [](auto& self, TTreeNode* first) -> QString {
        QStringList parts;
        for (TTreeNode* node = first; node; node = node->getNextSibling()) {
            const QString label = toQ(node->Text());
            parts << (node->HasChildren() ? label + u'(' + self(self, node->getFirstChild()) + u')'
                                          : label);
        }
        return parts.join(u',');
    };
    return render(render, view.Items->GetFirstNode());
}

// Has no bound of its own: on a list that loops it would not end, so listLength() has to be
// checked first, as entriesViolation() does through invariantViolation().
QStringList records() {
    QStringList out;
    for (const z* element = head; element; element = element->next)
        out << QStringList{toQ(element->text1), toQ(element->text2), toQ(element->text3),
                           toQ(element->text4), toQ(element->text5), toQ(element->leveltext)}
                   .join(u'|');
    return out;
}

// For label B at depth 1 this gives "B|B2|B3|B4|B5|1".
QString fixtureRecord(const QString& label, int depth) {
    return QStringList{label,        label + u'2', label + u'3',
                       label + u'4', label + u'5', QString::number(depth)}
        .join(u'|');
}

QString invariantViolation(const TTreeView& view) {
    const long length = listLength();
    if (length != liveRecords())
        return QStringLiteral("%1 records alive, %2 in the list").arg(liveRecords()).arg(length);
    const int count = view.Items->Count();
    // One record may remain beside an empty tree, as the blank element made at start-up does.
    if (count == 0)
        return length <= 1 ? QString() : QStringLiteral("%1 records, empty tree").arg(length);
    if (length != count)
        return QStringLiteral("%1 records, %2 nodes").arg(length).arg(count);
    int position = 0;
    // The counts are equal by now, so the element is not null as long as there is a node.
    const z* element = head;
    for (const TTreeNode* node = view.Items->GetFirstNode(); node; node = node->GetNext()) {
        if (element->text1 != node->Text())
            return QStringLiteral("record %1 is '%2', node '%3'")
                .arg(position)
                .arg(toQ(element->text1), toQ(node->Text()));
        if (element->leveltext != IntToStr(depth(node)))
            return QStringLiteral("record %1 has level %2, node depth %3")
                .arg(position)
                .arg(toQ(element->leveltext))
                .arg(depth(node));
        element = element->next;
        ++position;
    }
    return {};
}

QString entriesViolation(const TTreeView& view, const QString& shape) {
    // The general check comes first: it establishes that the list ends before records() follows
    // it.
    if (QString violation = invariantViolation(view); !violation.isEmpty())
        return violation;
    if (const QString actual = treeShape(view); actual != shape)
        return QStringLiteral("tree is '%1', expected '%2'").arg(actual, shape);
    QStringList expected;
    for (const ShapeEntry& entry : preorder(Shape::parse(shape)))
        expected << fixtureRecord(entry.label, entry.depth);
    // For an empty tree the records are not compared, since a single blank one is allowed there.
    const QStringList actual = records();
    if (view.Items->Count() > 0 && actual != expected)
        return QStringLiteral("records are\n  %1\nexpected\n  %2")
            .arg(actual.join(u' '), expected.join(u' '));
    return {};
}

namespace {

// A label's first 4,096 units, or 4,095 when the last of them would begin a surrogate pair.
QString shownPart(const QString& label) {
    // The size is tested first, which also keeps the index within a shorter label.
    const qsizetype end = label.size() > 4096 && label[4095].isHighSurrogate() ? 4095 : 4096;
    return label.left(end);
}

QString onOneLine(QString text) {
    // Each breaking character is replaced by exactly one space, so the text is measured as a
    // single line of unchanged length.
    for (const char16_t breaking : {u'\n', u'\r', u'\t', u'\u2028', u'\u2029'})
        text.replace(QChar(breaking), u' ');
    return text;
}

} // namespace

// Walks the nodes in pre-order, one at a time, and holds every one that shows, each whose
// ancestors are all open, to the row the control puts it on.
QString layoutViolation(const TTreeView& view) {
    const auto& tree = static_cast<const TreeControl&>(*view.Widget());
    // The control's row index and the slot pools check themselves first; a null pointer means that
    // they found nothing.
    if (const char* index = tree.rowIndex().violation())
        return QString::fromLatin1(index);
    if (const char* pools = SlotPool::violation())
        return QString::fromLatin1(pools);
    const QFontMetrics metrics = tree.fontMetrics();
    int row = 0;
    int widest = 0;
    for (const TTreeNode* node = view.Items->GetFirstNode(); node; node = node->GetNext()) {
        bool shown = true;
        // Climbs from the parent and stops at the first closed ancestor. The node's own state does
        // not matter, as it hides only what lies below it.
        for (const TTreeNode* a = node->Parent(); a && shown; a = a->Parent())
            shown = a->Expanded();
        const QString label = toQ(node->Text());
        // A hidden node must report row -1, and it uses up no row number.
        if (!shown) {
            if (tree.rowOf(*node) != -1)
                return QStringLiteral("hidden node '%1' on row %2")
                    .arg(label)
                    .arg(tree.rowOf(*node));
            continue;
        }
        // Both directions are checked, row to node and node to row, since either could be wrong
        // alone.
        if (tree.shownRow(row) != node || tree.rowOf(*node) != row)
            return QStringLiteral("row %1 is not node '%2'").arg(row).arg(label);
        int depth = 0;
        for (const TTreeNode* parent = node->Parent(); parent; parent = parent->Parent())
            ++depth;
        // A top-level row is already indented by one step, hence depth + 1.
        const int width = TreeControl::indentation * (depth + 1) +
                          metrics.horizontalAdvance(onOneLine(shownPart(label))) + 4;
        widest = std::max(widest, width);
        ++row;
    }
    // Catches rows the control has beyond the last node that shows, which the walk itself did not
    // ask about.
    if (tree.shownRowCount() != row)
        return QStringLiteral("%1 rows, %2 nodes show").arg(tree.shownRowCount()).arg(row);
    // The column fills the viewport at least: a widest row of 120 in a viewport of 300 calls for
    // 300.
    if (tree.columnWidth() != std::max(widest, tree.viewport()->width()))
        return QStringLiteral("the column is %1 wide, its widest row %2")
            .arg(tree.columnWidth())
            .arg(widest);
    return {};
}
