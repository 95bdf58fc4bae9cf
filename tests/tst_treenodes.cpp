// The layer's tree: every node's links to its relatives must agree with one another and with
// the rows the control shows, after any creation or deletion, and the selection is what the
// view highlights.
#include "TestMain.h"
#include "WindowFixture.h"

#include "vcl/qt/TreeControl.h"

#include <optional>
#include <vector>

class TreeNodesTest : public WindowFixture {
    Q_OBJECT

private slots:

    void linksMatchTheView_data();
    void linksMatchTheView();
    void outOfRangePositionsGiveNoNode();
    void positionsInLargeTrees_data();
    void positionsInLargeTrees();
    void positionsInsideABatch();
    void deletingInsideABatch_data();
    void deletingInsideABatch();
    void selectingShowsTheNode();
    void aLeafCannotBeExpanded();
    void updatesNest();
    void deepChains_data();
    void deepChains();

private:
    TreeControl* tree() const { return &window->tree(); }
    // Where the nodes' links disagree among themselves or with the control's rows, or an empty
    // string.
    QString mismatch() const;
    void run(const QString& step);
};

QString TreeNodesTest::mismatch() const {
    TTreeNodes& nodes = window->nodes();
    // The tree as the first-child and next-sibling links alone give it, in pre-order, each node
    // with its parent and siblings.
    struct Place {
        TTreeNode* node;
        TTreeNode* parent;
        std::vector<TTreeNode*> siblings;
        std::size_t index;
    };
    std::vector<Place> order;
    auto visit = [&](auto& self, TTreeNode* parent, TTreeNode* first) -> void {
        std::vector<TTreeNode*> siblings;
        for (TTreeNode* n = first; n; n = n->getNextSibling())
            siblings.push_back(n);
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            order.push_back({siblings[i], parent, siblings, i});
            self(self, siblings[i], siblings[i]->getFirstChild());
        }
    };
    visit(visit, nullptr, nodes.GetFirstNode());

    TTreeNode* previous = nullptr;
    TTreeNode* node = nodes.GetFirstNode();
    for (std::size_t position = 0; position < order.size(); ++position) {
        const Place& place = order[position];
        const QString at = QStringLiteral("at %1: ").arg(position);
        if (node != place.node)
            return at + "pre-order walks differ";
        if (node->Parent() != place.parent)
            return at + "parent differs";
        if (node->getPrevSibling() != (place.index > 0 ? place.siblings[place.index - 1] : nullptr))
            return at + "previous sibling differs";
        TTreeNode* const next =
            place.index + 1 < place.siblings.size() ? place.siblings[place.index + 1] : nullptr;
        if (place.parent && place.parent->GetNextChild(node) != next)
            return at + "next child differs";
        TTreeNode* last = nullptr;
        for (TTreeNode* c = node->getFirstChild(); c; c = c->getNextSibling())
            last = c;
        if (node->GetLastChild() != last || node->HasChildren() != (last != nullptr))
            return at + "children differ";
        const int index = int(position);
        if (node->GetPrev() != previous || node->AbsoluteIndex() != index ||
            nodes.Item(index) != node)
            return at + "position lookups differ";
        previous = node;
        node = node->GetNext();
    }
    if (node)
        return "GetNext walks past the last node";
    if (nodes.Count() != int(order.size()))
        return QStringLiteral("Count is %1, the links hold %2")
            .arg(nodes.Count())
            .arg(order.size());
    return layoutViolation(*(*window)->TreeView1);
}

// One step of a script: "add S X" appends X as the last sibling of S, "child P X" as the
// last child of P, "insert S X" before S, "delete N"; "-" stands for no node. "select N"
// selects N, "focus N" puts the focus frame alone on it; "begin" and "end" bracket a batch.
void TreeNodesTest::run(const QString& step) {
    const QStringList words = step.split(u' ');
    TTreeNodes& nodes = window->nodes();
    if (words[0] == "begin" || words[0] == "end") {
        words[0] == "begin" ? nodes.BeginUpdate() : nodes.EndUpdate();
        return;
    }
    TTreeNode* given = words[1] == "-" ? nullptr : window->node(words[1]);
    QVERIFY2(given || words[1] == "-", qPrintable("no node " + words[1]));
    if (words[0] == "select")
        (*window)->TreeView1->SetSelected(given);
    else if (words[0] == "focus")
        tree()->makeCurrent(given, false);
    else if (words[0] == "add")
        nodes.Add(given, fromQ(words[2]));
    else if (words[0] == "child")
        nodes.AddChild(given, fromQ(words[2]));
    else if (words[0] == "insert")
        nodes.Insert(given, fromQ(words[2]));
    else if (words[0] == "delete")
        nodes.Delete(given);
    else
        QFAIL(qPrintable("unknown step " + step));
}

// clang-format off
void TreeNodesTest::linksMatchTheView_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("shape");

    const QString grow = "child - A; child A B; add B C; child C D; add - E; ";
    QTest::newRow("appending siblings and children") << grow.chopped(2) << "A(B,C(D)),E";
    QTest::newRow("no given node means top level") << "add - A; child - B; insert - C" << "A,B,C";
    QTest::newRow("insert before the first top-level node") << grow + "insert A X" << "X,A(B,C(D)),E";
    QTest::newRow("insert before a first child") << grow + "insert B X" << "A(X,B,C(D)),E";
    QTest::newRow("insert before a last child") << grow + "insert C X" << "A(B,X,C(D)),E";
    QTest::newRow("add after a node with children") << grow + "add A X" << "A(B,C(D)),E,X";
    QTest::newRow("delete the first child") << grow + "delete B" << "A(C(D)),E";
    QTest::newRow("delete the last child, then add in its place") << grow + "delete C; child A X" << "A(B,X),E";
    QTest::newRow("delete a middle top-level node with its subtree") << "add - A; add - B; child B C; child C D; add - E; delete B; insert E X" << "A,X,E";
    QTest::newRow("delete the first and the last top-level nodes") << grow + "delete A; delete E; add - X; insert X Y" << "Y,X";
    QTest::newRow("delete everything, then grow again") << grow + "delete A; delete E; child - X; child X Y" << "X(Y)";
    QTest::newRow("delete of no node changes nothing") << grow + "delete -" << "A(B,C(D)),E";
}
// clang-format on

void TreeNodesTest::linksMatchTheView() {
    QFETCH(QString, script);
    QFETCH(QString, shape);

    for (const QString& step : script.split(u';')) {
        run(step.trimmed());
        const QString problem = mismatch();
        QVERIFY2(problem.isEmpty(), qPrintable(step + ": " + problem));
    }
    QCOMPARE(treeShape(*(*window)->TreeView1), shape);
}

void TreeNodesTest::outOfRangePositionsGiveNoNode() {
    window->build("A,B");
    QCOMPARE(window->nodes().Item(-1), nullptr);
    QCOMPARE(window->nodes().Item(2), nullptr);
    QCOMPARE(window->nodes().Item(1), window->node("B"));
}

// Large trees: long runs of siblings, ending at every depth; a chain deep enough that the walk
// must remember its place on every level.
void TreeNodesTest::positionsInLargeTrees_data() {
    QTest::addColumn<QString>("shape");

    QStringList groups;
    for (int g = 0; g < 40; ++g) {
        QStringList children;
        for (int c = 0; c < g; ++c)
            children << QStringLiteral("c%1_%2").arg(g).arg(c) + (c % 7 == 3 ? "(x,y)" : "");
        groups << QStringLiteral("g%1").arg(g) +
                      (children.isEmpty() ? "" : "(" + children.join(u',') + ")");
    }
    QTest::newRow("long runs of siblings") << groups.join(u',');

    QString chain = "end";
    for (int level = 199; level >= 0; --level)
        chain = QStringLiteral("k%1(a%1,%2,b%1)").arg(level).arg(chain);
    QTest::newRow("chain 200 levels deep") << chain + ",last";
}

void TreeNodesTest::positionsInLargeTrees() {
    QFETCH(QString, shape);

    window->build(shape);
    const QString problem = mismatch();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// Nodes made in a batch, before and after others, under new parents and old: positions and
// lookups follow the links at once, and the view matches them when the batch ends.
void TreeNodesTest::positionsInsideABatch() {
    window->build("A(B,C),D");
    TTreeNodes& nodes = window->nodes();
    nodes.BeginUpdate();
    TTreeNode* X = nodes.Insert(window->node("C"), u"X");
    nodes.AddChild(X, u"Y");
    nodes.Add(window->node("D"), u"Z");
    nodes.AddChild(window->node("D"), u"W");
    const QStringList expected{"A", "B", "X", "Y", "C", "D", "W", "Z"};
    int position = 0;
    for (TTreeNode* node = nodes.GetFirstNode(); node; node = node->GetNext(), ++position) {
        QCOMPARE(toQ(node->Text()), expected.value(position));
        QCOMPARE(node->AbsoluteIndex(), position);
        QCOMPARE(nodes.Item(position), node);
    }
    QCOMPARE(position, expected.size());
    nodes.EndUpdate();
    const QString problem = mismatch();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// A node deleted in a batch after new ones were made, as a move does: those in its subtree go
// with it, and the selection and the focus frame move as the classic control moves them, to
// a node made in the batch as well.
void TreeNodesTest::deletingInsideABatch_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("current");

    QTest::newRow("made before, deleted after (a move up)")
        << "A,B,C"
        << "select C; begin; insert B X; delete C; end"
        << "A,X,B"
        << "B"
        << "B";
    QTest::newRow("made after, deleted before (a move down)")
        << "A,B(D),C"
        << "select A; begin; insert C X; child X Y; delete A; end"
        << "B(D),X(Y),C"
        << "B"
        << "B";
    QTest::newRow("made inside the deleted node")
        << "A(B),C"
        << "select B; begin; child A X; child B Y; delete A; end"
        << "C"
        << "C"
        << "C";
    QTest::newRow("the successor made in the batch") << "A,B,C"
                                                     << "select B; begin; insert C X; delete B; end"
                                                     << "A,X,C"
                                                     << "X"
                                                     << "X";
    QTest::newRow("the successor made in the batch, the focus frame alone on the deleted node")
        << "A,B,C"
        << "select A; focus B; begin; insert C X; delete B; end"
        << "A,X,C"
        << "A"
        << "X";
}

void TreeNodesTest::deletingInsideABatch() {
    QFETCH(QString, shape);
    QFETCH(QString, script);
    QFETCH(QString, result);
    QFETCH(QString, selected);
    QFETCH(QString, current);

    window->build(shape);
    for (const QString& step : script.split(u';'))
        run(step.trimmed());
    const QString problem = mismatch();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(treeShape(*(*window)->TreeView1), result);
    TTreeNode* const selectedNode = (*window)->TreeView1->Selected();
    QCOMPARE(selectedNode ? toQ(selectedNode->Text()) : QString(), selected);
    QCOMPARE(tree()->current() ? toQ(tree()->current()->Text()) : QString(), current);
}

void TreeNodesTest::selectingShowsTheNode() {
    window->build("A(B(C)),D");
    TTreeView& view = *(*window)->TreeView1;
    view.SetSelected(window->node("C"));
    QCOMPARE(view.Selected(), window->node("C"));
    QVERIFY(window->node("A")->Expanded());
    QVERIFY(window->node("B")->Expanded());
    QCOMPARE(tree()->selected(), window->node("C"));
    QVERIFY(tree()->rowOf(*window->node("C")) >= 0);

    view.SetSelected(nullptr);
    QCOMPARE(view.Selected(), nullptr);
    QCOMPARE(tree()->selected(), nullptr);
}

// As in the classic control, expanding a node without children does nothing: its first child,
// when it comes, waits hidden until the node is expanded.
void TreeNodesTest::aLeafCannotBeExpanded() {
    window->build("A");
    TTreeNode* A = window->node("A");
    A->Expand(false);
    QVERIFY(!A->Expanded());
    TTreeNode* B = window->nodes().AddChild(A, fromQ("B"));
    QVERIFY(!A->Expanded());
    QVERIFY(tree()->rowRect(*B).isEmpty());
    A->Expand(false);
    QVERIFY(A->Expanded());
    QVERIFY(!tree()->rowRect(*B).isEmpty());
}

void TreeNodesTest::updatesNest() {
    TTreeNodes& nodes = window->nodes();
    nodes.BeginUpdate();
    nodes.BeginUpdate();
    nodes.EndUpdate();
    // The rows stop being drawn; the frame and the scroll bars need not.
    QVERIFY(!tree()->viewport()->updatesEnabled());
    QVERIFY(tree()->updatesEnabled());
    nodes.EndUpdate();
    QVERIFY(tree()->viewport()->updatesEnabled());
    nodes.EndUpdate(); // unbalanced: stays enabled, and counts nothing
    QVERIFY(tree()->viewport()->updatesEnabled());
    nodes.BeginUpdate();
    QVERIFY(!tree()->viewport()->updatesEnabled());
    nodes.EndUpdate();
    QVERIFY(tree()->viewport()->updatesEnabled());
}

// A chain far deeper than anyone builds by hand goes without a call for each level, which
// would overflow the stack: deleted from its top, expanded and collapsed whole, and with the
// window when it closes.
void TreeNodesTest::deepChains_data() {
    QTest::addColumn<QString>("step");
    QTest::newRow("delete its top") << "delete";
    QTest::newRow("expand and collapse it whole") << "expand";
    QTest::newRow("close the window") << "close";
}

void TreeNodesTest::deepChains() {
    QFETCH(QString, step);
    constexpr int levels = 100000;
    TTreeNodes& nodes = window->nodes();
    TTreeNode* top = nodes.AddChild(nullptr, u"top");
    TTreeNode* bottom = top;
    for (int level = 1; level < levels; ++level)
        bottom = nodes.AddChild(bottom, u"n");
    QCOMPARE(nodes.Count(), levels);
    if (step == "delete") {
        nodes.Delete(top);
        QCOMPARE(nodes.Count(), 0);
        QCOMPARE(tree()->shownRowCount(), 0);
    } else if (step == "expand") {
        top->Expand(true);
        QVERIFY(top->Expanded() && bottom->Parent()->Expanded());
        top->Collapse(true);
        QVERIFY(!top->Expanded() && !bottom->Parent()->Expanded());
    } else {
        window.reset();
    }
}

TREELIST_TEST_MAIN(TreeNodesTest)
#include "tst_treenodes.moc"
