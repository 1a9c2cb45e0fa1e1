// Layouts come from the shared report database: an edited one reaches every
// workstation. Each hostile layout ends in a German error or a bounded page,
// never in a crash, a hang or a local file in the output. Each case runs in a
// child process under a time limit.
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportLimits.h"
#include "core/testing/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace domv;
using namespace domv::report;

namespace {

ReportElement element(ElementType type, const QString& name)
{
    ReportElement e;
    e.type = type;
    e.name = name;
    e.rect = QRectF(0, 0, 80, 20);
    return e;
}

ReportBand band(BandType type, const QString& name, std::vector<ReportElement> elements = {}, const QString& parent = {})
{
    ReportBand b;
    b.type = type;
    b.name = name;
    b.height = 20;
    b.elements = std::move(elements);
    b.parent = parent;
    return b;
}

ReportLayout withDetail(std::vector<ReportElement> elements)
{
    ReportLayout l;
    l.dataSource = QStringLiteral("T");
    l.bands.push_back(band(BandType::Detail, QStringLiteral("Detail"), std::move(elements)));
    return l;
}

ReportLayout expression(const QString& text)
{
    ReportElement e = element(ElementType::Expression, QStringLiteral("exBoese"));
    e.expression = text;
    return withDetail({e});
}

ReportLayout richText(const QString& html)
{
    ReportElement e = element(ElementType::RichText, QStringLiteral("memBoese"));
    e.text = html;
    e.stretch = true;
    return withDetail({e});
}

QString nestedTables(int depth)
{
    QString h;
    for (int i = 0; i < depth; ++i)
        h += QStringLiteral("<table border=1><tr><td>x");
    h += QStringLiteral("innen");
    for (int i = 0; i < depth; ++i)
        h += QStringLiteral("</td><td>y</td></tr></table>");
    return h;
}

// A local picture that must never reach a printout: pure red.
QString redPicture(const QString& folder)
{
    QImage img(60, 60, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString path = folder + QStringLiteral("/geheim.png");
    img.save(path, "PNG");
    return path;
}

bool hasRed(const QImage& page)
{
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                return true;
        }
    return false;
}

} // namespace

TEST(HostileLayout, EachEndsInAGermanErrorOrABoundedPage)
{
    QTemporaryDir dir;
    const QString picture = redPicture(dir.path());
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        red.save(&b, "PNG");
    }
    const QString dataUrl = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());

    ReportLayout kreis = withDetail({});
    kreis.bands.push_back(band(BandType::Child, QStringLiteral("B"), {}, QStringLiteral("Detail")));
    kreis.bands.push_back(band(BandType::Child, QStringLiteral("Detail"), {}, QStringLiteral("B")));

    enum Ende { Fehler, Seite };
    struct Fall {
        const char* name;
        ReportLayout layout;
        Ende ende;
        const char* text; // part of the German error, or of the printed page
        bool rot;         // red pixels on the page (a picture from the layout itself)
    };
    const Fall faelle[] = {
        {"4000 Klammern", expression(QString(4000, u'(') + u'1' + QString(4000, u')')), Fehler, "zu tief geschachtelt", false},
        {"50000 Minus", expression(QString(50000, u'-') + u'1'), Fehler, "zu tief geschachtelt", false},
        {"50000 Summanden", expression(QStringLiteral("1") + QStringLiteral("+1").repeated(50000)), Fehler, "zu lang verkettet",
         false},
        {"Unterbänder im Kreis", kreis, Fehler, "folgt über seine Unterbänder sich selbst", false},
        {"20 Tabellen ineinander", richText(nestedTables(20)), Fehler, "zu tief verschachtelte Tabellen", false},
        {"3 Tabellen ineinander", richText(nestedTables(3)), Seite, "innen", false},
        {"Bild aus /dev/zero", richText(QStringLiteral("vor<img src='/dev/zero' width=50 height=50>nach")), Seite, "vor", false},
        {"Bild aus einer lokalen Datei", richText(QStringLiteral("A<img src='%1'>B<img src='file://%1'>C").arg(picture)), Seite,
         "A", false},
        {"Bild aus dem Netz", richText(QStringLiteral("A<img src='http://127.0.0.1:9/x.png'>B")), Seite, "A", false},
        {"Stilvorlage aus einer Datei",
         richText(QStringLiteral("<link rel='stylesheet' href='%1'><p style=\"background-image:url('%1')\">Text</p>").arg(picture)),
         Seite, "Text", false},
        {"Bild aus dem Bericht selbst", richText(QStringLiteral("X<img src='%1' width=40 height=40>").arg(dataUrl)), Seite, "X",
         true},
    };
    int nr = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ++nr;
        const test::ChildResult r = test::runInChild(
            [&](int fd) {
                // memory as a workstation might have it: a layout must not take it all
                const rlimit mem{rlim_t(3) << 30, rlim_t(3) << 30};
                ::setrlimit(RLIMIT_AS, &mem);
                // the designer refuses to save what the printing refuses
                const QString problem = ReportLimits::layoutProblem(ReportLayout::fromJson(fall.layout.toJson()));
                ReportRows rows({QStringLiteral("X")});
                rows.append({1});
                Report report(ReportLayout::fromJson(fall.layout.toJson()));
                report.setDataSource(QStringLiteral("T"), &rows);
                ReportDocument doc;
                try {
                    doc = report.prepare();
                } catch (const std::runtime_error& e) {
                    test::writeText(fd, QString::fromUtf8(e.what()) + QStringLiteral("\n") + problem);
                    return 10;
                }
                if (!problem.isEmpty())
                    return 11;
                QImage page(420, 594, QImage::Format_RGB32);
                page.setDotsPerMeterX(int(50 / 0.0254));
                page.setDotsPerMeterY(int(50 / 0.0254));
                page.fill(Qt::white);
                QPainter p(&page);
                doc.paintPage(p, 0);
                p.end();
                QString text;
                for (const auto& pg : doc.pages)
                    for (const auto& item : pg.items)
                        text += item.text;
                test::writeText(fd, text);
                const QString pdf = QDir(test::outputDir()).filePath(QStringLiteral("hostile-layout-%1.pdf").arg(nr));
                if (!doc.writePdf(pdf))
                    return 12;
                return hasRed(page) ? 21 : 20;
            },
            20000);
        ASSERT_FALSE(r.timedOut) << "hangs";
        ASSERT_EQ(r.signal, 0) << "crashed";
        if (fall.ende == Fehler) {
            EXPECT_EQ(r.exitCode, 10) << r.text.toStdString();
            EXPECT_TRUE(r.text.contains(QString::fromUtf8(fall.text))) << r.text.toStdString();
            // the same reason, word for word, in the designer's check
            EXPECT_EQ(r.text.section(u'\n', 0, 0).isEmpty(), false);
            EXPECT_TRUE(r.text.section(u'\n', 1).contains(QString::fromUtf8(fall.text))) << r.text.toStdString();
        } else {
            EXPECT_EQ(r.exitCode, fall.rot ? 21 : 20) << r.text.toStdString();
            EXPECT_TRUE(r.text.contains(QString::fromUtf8(fall.text))) << r.text.toStdString();
        }
    }
}
