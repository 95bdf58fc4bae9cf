// A fresh window for each test, and the checks that its tree and its entry list agree.
#pragma once

#include "Shape.h"
#include "ui/Unit3.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A record as fixtures make it: the label, the label followed by 2 to 5, the depth.
QString fixtureRecord(const QString& label, int depth);

class TreeControl;

// Opens a new window as Form1 and shows it. Errors the application reports are collected
// in errors instead of a modal box, so that a test never blocks on one.
class TestWindow {
public:
    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    TForm1* operator->() const { return form_.get(); }
    TTreeNodes& nodes() const { return *form_->TreeView1->Items; }
    // The control behind the window's tree view.
    TreeControl& tree() const;

    // Replaces the tree and the list with the entries of a shape (see Shape.h), made through
    // the layer and the list directly. Each entry's texts are those record gives, as
    // "text1|text2|text3|text4|text5|leveltext".
    using RecordTexts = QString (*)(const QString& label, int depth);
    void build(const QString& shape, RecordTexts record = fixtureRecord);
    // The same from the entries in pre-order, each with its depth: one step deeper at most
    // from one entry to the next. Builds trees of any depth.
    void build(const std::vector<ShapeEntry>& entries, RecordTexts record = fixtureRecord);
    // The first node in pre-order with this label, or none.
    TTreeNode* node(const QString& label) const;
    // Selects the node with this label; an empty label clears the selection.
    void select(const QString& label);
    // Selects the node at a pre-order position; -1 clears the selection.
    void selectAt(int position);
    // Ticks or clears "Подпункт" as a click would.
    void setSubItem(bool ticked);
    // Edits a node's label in place as the user does: F2, the new text, Enter.
    void rename(int position, const QString& label);
    // Clicks the tree's empty space below its rows, when the rows leave any.
    void clickBelowTheRows();
    // Puts each text into its edit box, Edit1 first.
    void setEdits(const QStringList& texts);
    // Presses a button with a real mouse click.
    static void click(TButton* button);

    QStringList errors;

private:
    std::unique_ptr<TForm1> form_;
};

QString toQ(const String& text);
QString toQ(const RecordText& text);
String fromQ(const QString& text);

// The records alive, less any a failed test had to abandon.
long liveRecords();
// The number of elements reached from head; bounded, so that a list that loops back on
// itself shows as longer than the records alive instead of hanging the test.
long listLength();
// The tree as shape text.
QString treeShape(const TTreeView& view);
// The records in list order, each as "text1|text2|text3|text4|text5|leveltext".
QStringList records();
// Whether tree and list agree: as many records as nodes, no record alive outside the list,
// and the k-th record's text1 and leveltext are the k-th node's label and depth. Returns the
// first disagreement, or an empty string.
QString invariantViolation(const TTreeView& view);
// The invariant, plus: the tree has this shape and every record is its fixtureRecord.
QString entriesViolation(const TTreeView& view, const QString& shape);
// Whether the control shows every node whose ancestors are all open, and no other, each on
// its row in pre-order, and its column is as wide as the widest of them; the first
// disagreement, or an empty string.
QString layoutViolation(const TTreeView& view);
