#include "reserves/ui/TWEGAbstimmungDlg.h"

#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "core/db/Dataset.h"
#include "core/ui/GruppierteListe.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "masterdata/ui/Fensterteile.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace domv {

namespace {

QLabel* neuesLabel(QWidget* parent, const QString& name, const QString& text = {}, bool rechts = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (rechts)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

void gruen(QLabel* l)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 128, 0));
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
}

void fuellen(QTableWidget* g, const std::vector<WEGAbstimmung::Zeile>& zeilen, const WEGAbstimmung& a)
{
    g->setRowCount(int(zeilen.size()));
    for (int i = 0; i < int(zeilen.size()); ++i) {
        g->setItem(i, 0, new QTableWidgetItem(zeilen[size_t(i)].text));
        auto* b = new QTableWidgetItem(a.betragText(zeilen[size_t(i)].betrag));
        b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(i, 1, b);
    }
}

}

TWEGAbstimmungDlg::TWEGAbstimmungDlg(Database& db, TDM_2& dm2, Dataset& rap, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_db(db)
    , m_abstimmung(db, dm2, rap)
{
    setObjectName(QStringLiteral("WEGAbstimmungDlg"));
    setWindowTitle(QStringLiteral("WEG Abstimmung Rücklagen / Vermögen"));
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QPushButton* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"));
    QPushButton* drucken = Fensterteile::barButton(bar, this, QStringLiteral("BtnPrint"), QStringLiteral("&Drucken"));
    auto* menue = new QMenu(drucken);
    QAction* abstimmung = menue->addAction(QStringLiteral("Abstimmung Rücklagen / Vermögen"));
    abstimmung->setObjectName(QStringLiteral("dxBarButtonDruck"));
    QAction* verteilung = menue->addAction(QStringLiteral("Rücklagenverteilung auf Wohneinheiten"));
    verteilung->setObjectName(QStringLiteral("dxBarButtonRLEigDruck"));
    drucken->setMenu(menue);
    m_haus = neuesLabel(this, QStringLiteral("HausLabel"));
    bar->addWidget(m_haus, 1);
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("BtnHelp"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    v->addLayout(bar);

    auto* spalten = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* geld = new QGroupBox(QStringLiteral("Geldanlagen"), this);
    geld->setObjectName(QStringLiteral("cxGroupBoxGeld"));
    auto* gv = new QGridLayout(geld);
    m_geldDaten = std::make_unique<Dataset>(m_db, QStringLiteral("dxMemDataGeldanlagen"));
    m_geldDaten->defineFields({QStringLiteral("GROUP"), QStringLiteral("UGROUP"), QStringLiteral("TEXT"), QStringLiteral("BETRAG"),
                               QStringLiteral("GROUPTITEL"), QStringLiteral("GROUPFOOTER"), QStringLiteral("BETRAGFOOTER")});
    m_geldListe = new GruppierteListe(this);
    m_geldListe->gruppenText = [this](const QVariant&, int erste) { return m_geldDaten->value(erste, QStringLiteral("GROUPTITEL")).toString(); };
    m_geldListe->zellText = [this](int zeile, const QString& feld) {
        return feld == QLatin1String("BETRAG") ? m_abstimmung.betragText(m_geldDaten->value(zeile, feld).toDouble())
                                               : m_geldDaten->value(zeile, feld).toString();
    };
    const auto rechts = [](const QString& feld, int rolle) -> QVariant {
        return rolle == Qt::TextAlignmentRole && feld == QLatin1String("BETRAG") ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    };
    m_geldListe->zellStil = [rechts](int, const QString& feld, int rolle) { return rechts(feld, rolle); };
    m_geldListe->gruppenFuss = [this, rechts](int erste, const QString& feld, int rolle) -> QVariant {
        if (rolle != Qt::DisplayRole)
            return rechts(feld, rolle);
        return feld == QLatin1String("BETRAG") ? m_abstimmung.betragText(m_geldDaten->value(erste, QStringLiteral("BETRAGFOOTER")).toDouble())
                                               : m_geldDaten->value(erste, QStringLiteral("GROUPFOOTER"));
    };
    m_geldListe->setQuelle(m_geldDaten.get(), {{QStringLiteral("TEXT"), QStringLiteral("Text")}, {QStringLiteral("BETRAG"), QStringLiteral("Betrag")}});
    m_geldListe->gruppierenNach(QStringLiteral("UGROUP"));
    m_geldanlagen = new QTreeView(geld);
    m_geldanlagen->setObjectName(QStringLiteral("cxGridGeld"));
    m_geldanlagen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_geldanlagen->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_geldanlagen->setUniformRowHeights(true);
    m_geldanlagen->setModel(m_geldListe);
    m_geldanlagen->header()->setStretchLastSection(false);
    m_geldanlagen->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_geldanlagen->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_geldanlagen->header()->setDefaultAlignment(Qt::AlignCenter);
    gv->addWidget(m_geldanlagen, 0, 0, 1, 2);
    m_standGeld = neuesLabel(geld, QStringLiteral("lblStandGeld"));
    m_summeGeld = neuesLabel(geld, QStringLiteral("lblSummeGeld"), {}, true);
    gv->addWidget(m_standGeld, 1, 0);
    gv->addWidget(m_summeGeld, 1, 1);
    links->addWidget(geld);
    auto* rl = new QGroupBox(QStringLiteral("Abstimmung der Rücklage"), this);
    rl->setObjectName(QStringLiteral("cxGroupBoxRL"));
    auto* rv = new QGridLayout(rl);
    m_ruecklagen = grid(QStringLiteral("cxGridRL"));
    rv->addWidget(m_ruecklagen, 0, 0, 1, 2);
    m_standRL = neuesLabel(rl, QStringLiteral("lblStandRL"));
    m_summeRL = neuesLabel(rl, QStringLiteral("lblSummeRL"), {}, true);
    gruen(m_summeRL);
    rv->addWidget(m_standRL, 1, 0);
    rv->addWidget(m_summeRL, 1, 1);
    links->addWidget(rl);

    auto* ergebnis = new QGroupBox(this);
    ergebnis->setObjectName(QStringLiteral("cxGroupBoxAbrechnung"));
    auto* ev = new QGridLayout(ergebnis);
    m_zeitraum = neuesLabel(ergebnis, QStringLiteral("lblZeitraum"));
    ev->addWidget(m_zeitraum, 0, 0, 1, 2);
    ev->addWidget(neuesLabel(ergebnis, QStringLiteral("lblKostenText"), QStringLiteral("Kosten")), 1, 0);
    m_kosten = neuesLabel(ergebnis, QStringLiteral("lblKosten"), {}, true);
    ev->addWidget(m_kosten, 1, 1);
    ev->addWidget(neuesLabel(ergebnis, QStringLiteral("lblVZText"), QStringLiteral("Vorauszahlungen")), 2, 0);
    m_vorauszahlungen = neuesLabel(ergebnis, QStringLiteral("lblVZ"), {}, true);
    ev->addWidget(m_vorauszahlungen, 2, 1);
    m_ergebnisText = neuesLabel(ergebnis, QStringLiteral("lblErgebnisText"));
    m_ergebnis = neuesLabel(ergebnis, QStringLiteral("lblErgebnis"), {}, true);
    ev->addWidget(m_ergebnisText, 3, 0);
    ev->addWidget(m_ergebnis, 3, 1);
    links->addWidget(ergebnis);
    spalten->addLayout(links, 1);

    auto* verm = new QGroupBox(QStringLiteral("Vermögen der WEG"), this);
    verm->setObjectName(QStringLiteral("cxGroupBoxVermoegen"));
    auto* vv = new QGridLayout(verm);
    m_vermoegen = grid(QStringLiteral("cxGridVermoegen"));
    vv->addWidget(m_vermoegen, 0, 0, 1, 2);
    vv->addWidget(neuesLabel(verm, QStringLiteral("lblRAP"), QStringLiteral("Rechnungsabgrenzungsposten (Forderungen/Verbindlichkeiten)")), 1, 0);
    auto* rapKnopf = new QPushButton(verm);
    rapKnopf->setObjectName(QStringLiteral("cxButtonRAP"));
    rapKnopf->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    rapKnopf->setToolTip(QStringLiteral("Liste der Rechnungsabgrenzungsbuchungen"));
    rapKnopf->setAutoDefault(false);
    vv->addWidget(rapKnopf, 1, 1, Qt::AlignRight);
    m_abgrenzungen = grid(QStringLiteral("cxGridRAP"));
    vv->addWidget(m_abgrenzungen, 2, 0, 1, 2);
    vv->addWidget(neuesLabel(verm, QStringLiteral("lblVermoegenText"), QStringLiteral("Abgestimmtes Vermögen ")), 3, 0);
    m_summeVermoegen = neuesLabel(verm, QStringLiteral("lblSummeVermoegen"), {}, true);
    QFont fett = m_summeVermoegen->font();
    fett.setBold(true);
    m_summeVermoegen->setFont(fett);
    vv->addWidget(m_summeVermoegen, 3, 1);
    m_rlVermoegen = neuesLabel(verm, QStringLiteral("lblRLVermoegenText"));
    m_summeRLVermoegen = neuesLabel(verm, QStringLiteral("lblRLVermoegen"), {}, true);
    gruen(m_summeRLVermoegen);
    vv->addWidget(m_rlVermoegen, 4, 0);
    vv->addWidget(m_summeRLVermoegen, 4, 1);
    vv->addWidget(neuesLabel(verm, QStringLiteral("lblRundung"), QStringLiteral("* evtl. Rundungsdifferenzen siehe Umlagekontroll-Liste")), 5, 0, 1, 2);
    spalten->addWidget(verm, 1);
    v->addLayout(spalten, 1);
    m_status = neuesLabel(this, QStringLiteral("StatusBar"), QString::fromUtf8(WEGAbstimmung::kStatusText));
    m_status->setWordWrap(true);
    m_status->setFrameShape(QFrame::StyledPanel);
    v->addWidget(m_status);

    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(503); });
    connect(drucken, &QPushButton::clicked, this, &TWEGAbstimmungDlg::BtnPrintClick);
    connect(abstimmung, &QAction::triggered, this, &TWEGAbstimmungDlg::BtnPrintClick);
    connect(verteilung, &QAction::triggered, this, &TWEGAbstimmungDlg::dxBarButtonRLEigDruckClick);
    connect(rapKnopf, &QPushButton::clicked, this, &TWEGAbstimmungDlg::cxButtonRAPClick);
    resize(1100, 720);
}

TWEGAbstimmungDlg::~TWEGAbstimmungDlg()
{
    // The list and its view go before the table they read.
    m_geldanlagen->setModel(nullptr);
    delete m_geldListe;
}

QTableWidget* TWEGAbstimmungDlg::grid(const QString& name)
{
    auto* g = new QTableWidget(0, 2, this);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels({QStringLiteral("Text"), QStringLiteral("Betrag")});
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    return g;
}

void TWEGAbstimmungDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Fensterteile::ausfuehren(this, [this] { Berechnen(); });
}

void TWEGAbstimmungDlg::Berechnen()
{
    const WEGAbstimmung& a = m_abstimmung;
    m_abstimmung.Berechnen(Vars ? Vars->AktONR : 0, Land);
    setWindowTitle(a.caption());
    m_haus->setText(QStringLiteral("Objekt ") + (Vars ? Vars->AktHausText : QString()));
    m_geldDaten->close();
    m_geldDaten->open();
    for (const WEGAbstimmung::Zeile& z : a.geldanlagen) {
        m_geldDaten->append();
        m_geldDaten->setValue(QStringLiteral("GROUP"), z.group);
        m_geldDaten->setValue(QStringLiteral("UGROUP"), z.ugroup);
        m_geldDaten->setValue(QStringLiteral("TEXT"), z.text);
        m_geldDaten->setValue(QStringLiteral("BETRAG"), z.betrag);
        m_geldDaten->setValue(QStringLiteral("GROUPTITEL"), z.grouptitel);
        m_geldDaten->setValue(QStringLiteral("GROUPFOOTER"), z.groupfooter);
        m_geldDaten->setValue(QStringLiteral("BETRAGFOOTER"), z.betragfooter);
        m_geldDaten->post();
    }
    m_geldListe->neuAufbauen();
    m_geldListe->zeigenIn(m_geldanlagen);
    fuellen(m_ruecklagen, a.ruecklagen, a);
    fuellen(m_vermoegen, a.vermoegen, a);
    fuellen(m_abgrenzungen, a.abgrenzungen, a);
    m_standGeld->setText(a.standText());
    m_summeGeld->setText(a.betragText(a.summeGeldanlagen));
    m_standRL->setText(a.standRuecklagenText());
    m_summeRL->setText(a.betragText(a.summeRuecklagen));
    m_summeVermoegen->setText(a.betragText(a.summeVermoegen));
    m_rlVermoegen->setText(a.ruecklagenvermoegenText());
    m_summeRLVermoegen->setText(a.betragText(a.summeRuecklagen));
    m_zeitraum->setText(a.zeitraumText());
    m_kosten->setText(a.betragText(a.kosten));
    m_vorauszahlungen->setText(a.betragText(a.vorauszahlungen));
    m_ergebnisText->setText(a.ergebnisText());
    m_ergebnis->setText(a.betragText(std::abs(a.abrechnungsergebnis)));
}

void TWEGAbstimmungDlg::cxButtonRAPClick()
{
    QVariantList bnr;
    for (int b : m_abstimmung.abgrenzungsBuchungen())
        bnr << b;
    QVariantMap f{{QStringLiteral("BNR"), bnr}};
    WindowRegistry::instance().open(QStringLiteral("TRAPListDlg"), f, QStringLiteral("Rechnungsabgrenzungsposten"));
    if (f.value(QStringLiteral("Geaendert")).toBool())
        Fensterteile::ausfuehren(this, [this] { Berechnen(); });
}

void TWEGAbstimmungDlg::drucken(const QString& typ, const QString& titel, const QString& quelle, std::shared_ptr<report::ReportRows> zeilen)
{
    const WEGAbstimmung& a = m_abstimmung;
    report::Berichtstexte.BerichtTitel = titel;
    report::Berichtstexte.BerichtHaus = QStringLiteral("WEG ") + (Vars ? Vars->AktHausText : QString());
    report::Berichtstexte.BerichtErg1 = a.ruecklagenvermoegenText();
    report::Berichtstexte.BerichtErg2 = a.betragText(a.summeRuecklagen);
    const report::ReportBinder binder = [quelle, zeilen](report::Report& r) { r.setDataSource(quelle, zeilen.get()); };
    if (berichtDrucken) {
        berichtDrucken(typ, binder);
        return;
    }
    if (!QRDPrWasDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        return;
    }
    QRDPrWasDlg->SetBerichtTyp(typ, binder);
    QRDPrWasDlg->exec();
}

void TWEGAbstimmungDlg::BtnPrintClick()
{
    drucken(QStringLiteral("TWEGVermoegen"),
            QStringLiteral("Abstimmung Rücklagen / Vermögen der WEG zum ") + m_abstimmung.abrBis.toString(QStringLiteral("dd.MM.yyyy")),
            QStringLiteral("dxMemDataWEGVermoegen"), m_abstimmung.dxMemDataWEGVermoegen);
}

void TWEGAbstimmungDlg::dxBarButtonRLEigDruckClick()
{
    drucken(QStringLiteral("TWEGVermoegenEig"),
            QStringLiteral("Rücklagenverteilung auf Wohneinheiten zum ") + m_abstimmung.abrBis.toString(QStringLiteral("dd.MM.yyyy")),
            QStringLiteral("dxMemDataRLEinzeln"), m_abstimmung.dxMemDataRLEinzeln);
}

}
