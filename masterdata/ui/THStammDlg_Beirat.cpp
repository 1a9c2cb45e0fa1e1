// The house dialog's page "VBR": the advisory board of an owners' association.
// The seats are columns of the house row being edited; they are stored with the
// house and stay as they were when the dialog is cancelled.
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_3.h"
#include "core/db/Dataset.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Beirat.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Kontaktaktionen.h"
#include "masterdata/ui/TBeiratListDlg.h"
#include "masterdata/ui/THStammDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace {
const char* const kSitze[3] = {"VBR_NR1", "VBR_NR2", "VBR_NR3"};
}

QWidget* THStammDlg::seiteBeirat()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetVBR"));
    m_beirat = std::make_unique<Dataset>(m_db, QStringLiteral("VBRIBQuery"), QString::fromLatin1(Beirat::kSelectMitglieder));
    m_beiratGrid = Fensterteile::grid(s, QStringLiteral("cxGridVBR"), *m_beirat);
    Fensterteile::zeileVerbinden(m_beiratGrid, *m_beirat);
    auto* lay = new QVBoxLayout(s);
    lay->addWidget(new QLabel(QStringLiteral("Sie können diesem Objekt bis zu 3 Verwaltungsbeiräte zuordnen:"), s));
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(m_beiratGrid, 1);
    auto* knoepfe = new QVBoxLayout;
    auto knopf = [&](const char* name, const QString& text, const QString& hinweis, void (THStammDlg::*aktion)()) {
        QPushButton* b = Fensterteile::knopf(s, QString::fromLatin1(name), text, hinweis);
        knoepfe->addWidget(b);
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, aktion] { (this->*aktion)(); }));
    };
    knopf("cxButtonVBRAusw", QStringLiteral("Zuordnen"), QStringLiteral("Adresse aus Eigentümerliste "), &THStammDlg::beiratZuordnen);
    knopf("cxButtonVBRBRief", QStringLiteral("Brief"), QString(), &THStammDlg::beiratBrief);
    knopf("cxButtonVBREntfernen", QStringLiteral("Entfernen"), QStringLiteral("Adresse aus Eigentümerliste "), &THStammDlg::beiratEntfernen);
    QPushButton* drucken = Fensterteile::knopf(s, QStringLiteral("cxButtonVBRDrucken"), QStringLiteral("Drucken"));
    knoepfe->addWidget(drucken);
    knoepfe->addStretch();
    connect(drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        if (!DM_3)
            return;
        TBeiratListDlg liste(*DM_3, this);
        liste.exec();
    }));
    zeile->addLayout(knoepfe);
    lay->addLayout(zeile, 1);
    connect(m_pages, &QTabWidget::currentChanged, this, Fensterteile::geschuetzt(this, [this, s] {
        if (m_pages->currentWidget() == s)
            beiratLaden();
    }));
    return s;
}

void THStammDlg::beiratLaden()
{
    if (!m_objekte.isOpen())
        return;
    const Beirat::Sitze sitze =
        Beirat::sitze(m_objekte.value(QStringLiteral("VBR_NR1")), m_objekte.value(QStringLiteral("VBR_NR2")), m_objekte.value(QStringLiteral("VBR_NR3")));
    m_beirat->close();
    for (int i = 0; i < 3; ++i)
        m_beirat->setParam(QStringLiteral("NR%1").arg(i + 1), sitze[size_t(i)] > 0 ? sitze[size_t(i)] : -1);
    m_beirat->open();
    Fensterteile::spaltenSetzen(m_beiratGrid, *m_beirat,
                                {{QStringLiteral("EANREDE"), QStringLiteral("Anrede")},
                                 {QStringLiteral("ETITEL"), QStringLiteral("Titel")},
                                 {QStringLiteral("ENAME"), QStringLiteral("Name")},
                                 {QStringLiteral("EVNAME"), QStringLiteral("Vorname")},
                                 {QStringLiteral("EZUSATZ"), QStringLiteral("Zusatz")},
                                 {QStringLiteral("ESTR"), QStringLiteral("Str.")},
                                 {QStringLiteral("EPLZORT"), QStringLiteral("PLZ Ort")},
                                 {QStringLiteral("ETEL1"), QStringLiteral("Tel. (priv.)")},
                                 {QStringLiteral("ETEL2"), QStringLiteral("Tel. (geschäftl.)")},
                                 {QStringLiteral("EHANDY"), QStringLiteral("Mobil")},
                                 {QStringLiteral("EFAX"), QStringLiteral("Fax")},
                                 {QStringLiteral("EEMAIL"), QStringLiteral("E-Mail")}});
    if (!m_beirat->isEmpty())
        m_beirat->first();
}

void THStammDlg::beiratZuordnen()
{
    const Beirat::Sitze sitze =
        Beirat::sitze(m_objekte.value(QStringLiteral("VBR_NR1")), m_objekte.value(QStringLiteral("VBR_NR2")), m_objekte.value(QStringLiteral("VBR_NR3")));
    if (Beirat::freierSitz(sitze) < 0) {
        MsgDlg(Beirat::kMsgVoll, MsgKind::Information);
        return;
    }
    QVariantMap f{{QStringLiteral("AuswahlEigNr"), -1}, {QStringLiteral("ONR"), HausNr}, {QStringLiteral("OhneCommit"), false}};
    if (!WindowRegistry::instance().open(QStringLiteral("TEigListDlg"), f, QStringLiteral("Eigentümerliste")))
        return;
    const int eignr = f.value(QStringLiteral("AuswahlEigNr"), -1).toInt();
    if (eignr > 0 && Beirat::sitzVon(sitze, eignr) < 0)
        m_objekte.setValue(QString::fromLatin1(kSitze[Beirat::freierSitz(sitze)]), eignr);
    beiratLaden();
}

void THStammDlg::beiratEntfernen()
{
    if (!m_beirat->isOpen() || m_beirat->isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const Beirat::Sitze sitze =
        Beirat::sitze(m_objekte.value(QStringLiteral("VBR_NR1")), m_objekte.value(QStringLiteral("VBR_NR2")), m_objekte.value(QStringLiteral("VBR_NR3")));
    const int sitz = Beirat::sitzVon(sitze, m_beirat->value(QStringLiteral("EIGNR")).toInt());
    if (sitz >= 0)
        m_objekte.setValue(QString::fromLatin1(kSitze[sitz]), QVariant());
    beiratLaden();
}

void THStammDlg::beiratBrief()
{
    const Beirat::Sitze sitze =
        Beirat::sitze(m_objekte.value(QStringLiteral("VBR_NR1")), m_objekte.value(QStringLiteral("VBR_NR2")), m_objekte.value(QStringLiteral("VBR_NR3")));
    // the members as the page shows them, stored with the house or not
    Kontaktaktionen::beiratsbrief(HausNr, Beirat::mitglieder(sitze));
}

}
