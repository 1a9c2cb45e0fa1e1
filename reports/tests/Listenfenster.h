#pragma once
#include "accounting/tests/AccountingFixture.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/testing/TestSupport.h"
#include "reports/ui/TListenForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace domv::test {

// The lists window's houses: every house listed for administrator 1, and house 1
// with the fixture's chart.
class Listenhaus : public AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        Vars->AlleObjekte = true;
        Vars->AktVerwNr = 1;
        musterhaus();
    }
    // The print texts a list window set stay behind in the report engine.
    void TearDown() override
    {
        report::Berichtstexte = report::ReportTexts();
        AccountingTest::TearDown();
    }
};

// The list window of a list group and type for a house and account, not yet shown
// (the print catchers are set before or after).
inline std::unique_ptr<TListenForm> listenfenster(Database& db, int gruppe, int typ, int haus, int knr = -1)
{
    std::unique_ptr<TListenForm> f(TListenForm::Create(db, nullptr));
    f->ListGroup = gruppe;
    f->ListType = typ;
    f->HouseNr = haus;
    f->AccountNr = knr;
    f->ShowSuppressed = false;
    return f;
}

// "Eingegebenes Datum" with the dates entered.
inline void zeitraumEingeben(TListenForm& f, const QDate& von, const QDate& bis)
{
    Vars->FreiVon = von;
    Vars->FreiBis = bis;
    auto* z = control<QComboBox>(f, QStringLiteral("ZeitCBox"));
    z->setCurrentIndex(0);
    z->setCurrentIndex(7);
    control<QDateEdit>(f, QStringLiteral("cxBardtVon"))->setDate(von);
    control<QDateEdit>(f, QStringLiteral("cxBardtBis"))->setDate(bis);
}

// The chooser's print of the window is caught: its report type and binder; the chooser answers antwort.
inline void auswahlFangen(TListenForm& f, QStringList& typen, report::ReportBinder& binder, std::function<int()> antwort)
{
    f.berichtAusfuehren = [&typen, &binder, antwort](const QString& t, const report::ReportBinder* b) {
        typen << t;
        if (b)
            binder = *b;
        return antwort();
    };
}
// The direct print of the window is caught likewise.
inline void druckFangen(TListenForm& f, QStringList& typen, report::ReportBinder& binder)
{
    f.berichtDrucken = [&typen, &binder](const QString& t, const report::ReportBinder& b) {
        typen << t;
        binder = b;
    };
}

// The layout of a report type as the program ships it.
inline QByteArray geliefertesLayout(const QString& typ)
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            return s.text;
    ADD_FAILURE() << "kein Layout " << typ.toStdString();
    return {};
}

// A printed document's words as pdftotext reads them; the PDF stays in the test output.
inline QString pdfText(const report::ReportDocument& doc, const QString& name)
{
    const QString pdf = outputDir() + u'/' + name + QStringLiteral(".pdf");
    EXPECT_TRUE(doc.writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A screenshot of the window, made at least this large.
inline void fensterbild(QWidget* w, const QString& name, const QSize& mindestens)
{
    w->resize(w->size().expandedTo(mindestens));
    w->grab().save(outputDir() + u'/' + name + QStringLiteral(".png"));
}

}
