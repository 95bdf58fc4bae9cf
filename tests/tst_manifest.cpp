// The Windows application manifest declares exactly two things: version 6 of the common
// controls, and the asInvoker execution level without UI access.
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

// Streams the manifest through an XML reader and keeps a stack of the names of the elements open
// at that point. Each start element's joined path must be in a fixed list, and the two leaf
// elements must also carry the expected attribute values. The collected paths are compared with
// that same list at the end, so a missing, repeated or reordered element fails as well.
class ManifestTest : public QObject {
    Q_OBJECT

private slots:
    void declaresCommonControlsAndAsInvokerOnly();
};

void ManifestTest::declaresCommonControlsAndAsInvokerOnly() {
    QFile file(TREELIST_MANIFEST);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Every element with its path; the structure around the two declarations is all there is.
    const QStringList allowed = {
        "assembly",
        "assembly/dependency",
        "assembly/dependency/dependentAssembly",
        "assembly/dependency/dependentAssembly/assemblyIdentity",
        "assembly/trustInfo",
        "assembly/trustInfo/security",
        "assembly/trustInfo/security/requestedPrivileges",
        "assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel",
    };
    QStringList path;
    QStringList seen;
    while (!xml.atEnd()) {
        xml.readNext();
        // An element closed in its own tag is reported as a start and then an end, so leaves leave
        // the stack here too.
        if (xml.isEndElement())
            path.removeLast();
        if (!xml.isStartElement())
            continue;
        path << xml.name().toString();
        const QString where = path.join(u'/');
        QVERIFY2(allowed.contains(where), qPrintable("unexpected element " + where));
        seen << where;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (where.endsWith("assemblyIdentity")) {
            // An absent attribute reads as empty and so fails these comparisons.
            QCOMPARE(attributes.value("name").toString(),
                     QString("Microsoft.Windows.Common-Controls"));
            QCOMPARE(attributes.value("version").toString(), QString("6.0.0.0"));
            QCOMPARE(attributes.value("type").toString(), QString("win32"));
        }
        if (where.endsWith("requestedExecutionLevel")) {
            QCOMPARE(attributes.value("level").toString(), QString("asInvoker"));
            QCOMPARE(attributes.value("uiAccess").toString(), QString("false"));
        }
    }
    // Malformed XML ends the loop as well, so the parse error is reported before the lists are
    // compared.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(seen, allowed);
}

QTEST_GUILESS_MAIN(ManifestTest)
#include "tst_manifest.moc"
