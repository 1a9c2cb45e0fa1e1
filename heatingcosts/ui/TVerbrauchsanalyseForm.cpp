#include "heatingcosts/ui/TVerbrauchsanalyseForm.h"

#include "heatingcosts/Energieskala.h"
#include "heatingcosts/Verbrauchsanalyse.h"
#include "heatingcosts/Verbrauchsanalysedruck.h"
#include "heatingcosts/ui/Heizkostenberichte.h"
#include "heatingcosts/ui/THeizkostDlg.h"
#include "heatingcosts/ui/TVerbrAnalyseGesDataDlg.h"

#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/DialogBar.h"
#include "masterdata/ui/Fensterteile.h"
#include "core/datamod/TMain_DM.h"
#include "core/report/Report.h"
#include "core/report/ReportOutput.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/ui/Berichtsumgebung.h"
#include "core/ui/TPreviewForm.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "settlements/Abrechnungsauswahl.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "settlements/ui/TAbrEMailFaxDruckenDlg.h"

#include <QPointer>
#include <QPrinter>
#include <QScopeGuard>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace domv {

namespace VA = Verbrauchsanalyse;
namespace VD = Verbrauchsanalysedruck;

TVerbrauchsanalyseForm::TVerbrauchsanalyseForm(Database& db, THeizkostDlg& heizkosten, QWidget* parent)
    : QDialog(parent)
    , VerbrAnalyseGesIBDataSet(db, QStringLiteral("VerbrAnalyseGesIBDataSet"),
                               QStringLiteral("select ONR, DTVON, DTBIS, WOHNFLAECHE, KWH_HEIZ, KWH_WW, GRADTAGFAKTOR, "
                                              "ENERGIEVERBRAUCHSKENNWERT, NR from VERBRANALYSEGES where ONR=:ONR order by DTVON desc"))
    , m_db(db)
    , m_heizkosten(heizkosten)
{
    setObjectName(QStringLiteral("TVerbrauchsanalyseForm"));
    setWindowTitle(QStringLiteral("Verbrauchsanalyse"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_fertig = addBarButton(bar, this, QStringLiteral("dxBarButtonFertig"), QStringLiteral("&Fertig"));
    m_objekt = addBarButton(bar, this, QStringLiteral("dxBarButtonObjekt"), QStringLiteral("Verbrauchsanalyse Objekt"));
    m_objekt->setToolTip(QStringLiteral("Verbrauchsanalyse Objekt über mehrere Abrechnungszeiträume"));
    m_einheiten = addBarButton(bar, this, QStringLiteral("dxBarButtonObjektEinheiten"), QStringLiteral("Verbrauchsanalyse Objekt und Einheiten"));
    m_check = addBarButton(bar, this, QStringLiteral("dxBarButtonEnergiecheck"), QStringLiteral("Energiecheck"));
    m_check->setToolTip(QStringLiteral("Energiecheck (ein Abrechnungszeitraum)"));
    m_hilfe = addBarButton(bar, this, QStringLiteral("dxBarButtonHilfe"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    lay->addLayout(bar);

    auto* markierung = new QHBoxLayout;
    m_alle = new QPushButton(QStringLiteral("A"), this);
    m_alle->setObjectName(QStringLiteral("dxBarButtonAlle"));
    m_alle->setToolTip(QStringLiteral("Alle markieren"));
    m_keine = new QPushButton(QStringLiteral("K"), this);
    m_keine->setObjectName(QStringLiteral("dxBarButtonKeine"));
    m_keine->setToolTip(QStringLiteral("Keine markieren"));
    for (QPushButton* b : {m_alle, m_keine}) {
        b->setFixedWidth(28);
        markierung->addWidget(b);
    }
    markierung->addWidget(new QLabel(QStringLiteral("(A=Alle markieren, K=Keine markieren)"), this));
    markierung->addStretch();
    lay->addLayout(markierung);

    Dataset& ds = VerbrAnalyseGesIBDataSet;
    ds.setCaption(QStringLiteral("ONR"), QStringLiteral("Obj-Nr."));
    ds.setCaption(QStringLiteral("DTVON"), QStringLiteral("Von"));
    ds.setCaption(QStringLiteral("DTBIS"), QStringLiteral("Bis"));
    ds.setCaption(QStringLiteral("WOHNFLAECHE"), QStringLiteral("Gesamtfläche"));
    ds.setCaption(QStringLiteral("KWH_HEIZ"), QStringLiteral("kWh (Heizung)"));
    ds.setCaption(QStringLiteral("KWH_WW"), QStringLiteral("kWh (Warmwasser)"));
    ds.setCaption(QStringLiteral("GRADTAGFAKTOR"), QStringLiteral("Gradtagfaktor"));
    ds.setCaption(QStringLiteral("ENERGIEVERBRAUCHSKENNWERT"), QStringLiteral("Energ.Verbr. Kennw."));
    for (const char* f : {"WOHNFLAECHE", "KWH_HEIZ", "KWH_WW", "GRADTAGFAKTOR", "ENERGIEVERBRAUCHSKENNWERT"})
        ds.setDisplayFormat(QString::fromLatin1(f), QStringLiteral("#,##0.00"));
    ds.setFieldVisible(QStringLiteral("NR"), false);
    m_liste = new QTableView(this);
    m_liste->setObjectName(QStringLiteral("cxGridVerbrauchsdaten"));
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->verticalHeader()->hide();
    m_liste->setModel(&ds);
    lay->addWidget(m_liste, 1);

    auto* zeilen = new QHBoxLayout;
    zeilen->addWidget(new QLabel(QStringLiteral("Gespeicherte Verbrauchsdaten:"), this));
    m_bearbeiten = new QPushButton(QStringLiteral("Bearbeiten"), this);
    m_bearbeiten->setObjectName(QStringLiteral("dxBarButtonBearbeiten"));
    m_loeschen = new QPushButton(QStringLiteral("Löschen"), this);
    m_loeschen->setObjectName(QStringLiteral("dxBarButtonLoeschen"));
    m_neu = new QPushButton(QStringLiteral("Neu (aus Vorjahren)"), this);
    m_neu->setObjectName(QStringLiteral("dxBarButtonNeu"));
    for (QPushButton* b : {m_bearbeiten, m_loeschen, m_neu})
        zeilen->addWidget(b);
    zeilen->addStretch();
    lay->addLayout(zeilen);

    m_gruppe = new QGroupBox(VA::skalaUeberschrift(0), this);
    m_gruppe->setObjectName(QStringLiteral("cxGroupBoxEVK"));
    auto* gl = new QVBoxLayout(m_gruppe);
    m_skala = new QLabel(m_gruppe);
    m_skala->setObjectName(QStringLiteral("ImageSkala"));
    m_skala->setFixedSize(500, 100);
    gl->addWidget(m_skala);
    auto* ref = new QHBoxLayout;
    ref->addWidget(new QLabel(QStringLiteral("Referenzkennwert:"), m_gruppe));
    m_referenz = new QLineEdit(m_gruppe);
    m_referenz->setObjectName(QStringLiteral("ENVBR_KENNWERT_REF"));
    m_referenz->setAlignment(Qt::AlignRight);
    m_referenz->setFixedWidth(80);
    ref->addWidget(m_referenz);
    ref->addWidget(new QLabel(QStringLiteral("kWh/(m²a)"), m_gruppe));
    ref->addStretch();
    gl->addLayout(ref);
    m_gruppe->setMinimumHeight(175);
    lay->addWidget(m_gruppe);

    // The bands are painted once; the markers follow every change of marking.
    m_skalaBild = Energieskala::skalaBild();
    m_skala->setPixmap(QPixmap::fromImage(m_skalaBild));
    m_skala->hide();

    connect(m_fertig, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_objekt, &QPushButton::clicked, this, [this] { analyse(1); });
    connect(m_einheiten, &QPushButton::clicked, this, [this] { analyse(2); });
    connect(m_check, &QPushButton::clicked, this, [this] { analyse(3); });
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(524); });
    connect(m_alle, &QPushButton::clicked, m_liste, &QTableView::selectAll);
    connect(m_keine, &QPushButton::clicked, m_liste, &QTableView::clearSelection);
    connect(m_liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TVerbrauchsanalyseForm::SelectionChanged);
    connect(m_liste, &QTableView::doubleClicked, this, &TVerbrauchsanalyseForm::dxBarButtonBearbeitenClick);
    connect(m_bearbeiten, &QPushButton::clicked, this, &TVerbrauchsanalyseForm::dxBarButtonBearbeitenClick);
    connect(m_loeschen, &QPushButton::clicked, this, &TVerbrauchsanalyseForm::dxBarButtonLoeschenClick);
    connect(m_neu, &QPushButton::clicked, this, &TVerbrauchsanalyseForm::dxBarButtonNeuClick);
    connect(m_referenz, &QLineEdit::editingFinished, this, &TVerbrauchsanalyseForm::referenzVerlassen);
    resize(780, 620);
    TVarsMessages::LoadFormPos(QStringLiteral("TVerbrauchsanalyseForm"), this);
    TVars::ApplyVistaLook(this);
}

TVerbrauchsanalyseForm::~TVerbrauchsanalyseForm()
{
    TVarsMessages::SaveFormPos(QStringLiteral("TVerbrauchsanalyseForm"), this);
}

void TVerbrauchsanalyseForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (Angezeigt)
        return;
    Dataset& o = m_heizkosten.haus().objekte();
    if (o.isOpen() && !o.isEmpty())
        m_referenz->setText(formatFloat(QStringLiteral("0.##"), o.value(QStringLiteral("ENVBR_KENNWERT_REF")).toDouble()));
    laden();
    if (VerbrAnalyseGesIBDataSet.recordCount() > 0)
        markieren({0});
    Angezeigt = true;
    m_liste->setFocus();
}

void TVerbrauchsanalyseForm::done(int r)
{
    VerbrAnalyseGesIBDataSet.close();
    Angezeigt = false;
    QDialog::done(r);
}

void TVerbrauchsanalyseForm::laden(int nr)
{
    Fensterteile::ausfuehren(this, [&] {
        Dataset& ds = VerbrAnalyseGesIBDataSet;
        ds.close();
        ds.setParam(QStringLiteral("ONR"), AnalyseObjekt);
        ds.open();
        ds.fetchAll();
    });
    m_liste->resizeColumnsToContents();
    if (nr > 0 && VerbrAnalyseGesIBDataSet.locate(QStringLiteral("NR"), nr))
        markieren({VerbrAnalyseGesIBDataSet.currentRow()});
    else
        SelectionChanged();
}

std::vector<int> TVerbrauchsanalyseForm::markierteNummern() const
{
    std::vector<int> zeilen;
    for (const QModelIndex& i : m_liste->selectionModel()->selectedRows())
        zeilen.push_back(i.row());
    std::sort(zeilen.begin(), zeilen.end());
    std::vector<int> nrs;
    for (int z : zeilen)
        nrs.push_back(VerbrAnalyseGesIBDataSet.value(z, QStringLiteral("NR")).toInt());
    return nrs;
}

int TVerbrauchsanalyseForm::aktuelleNummer() const
{
    const Dataset& ds = VerbrAnalyseGesIBDataSet;
    if (!ds.isOpen() || ds.isEmpty())
        return 0;
    const QModelIndex i = m_liste->currentIndex();
    const int zeile = i.isValid() ? i.row() : 0;
    return ds.value(zeile, QStringLiteral("NR")).toInt();
}

void TVerbrauchsanalyseForm::markieren(const std::vector<int>& zeilen)
{
    QItemSelection auswahl;
    const int spalten = VerbrAnalyseGesIBDataSet.columnCount();
    for (int z : zeilen)
        auswahl.select(VerbrAnalyseGesIBDataSet.index(z, 0), VerbrAnalyseGesIBDataSet.index(z, std::max(0, spalten - 1)));
    if (!zeilen.empty())
        m_liste->selectionModel()->setCurrentIndex(VerbrAnalyseGesIBDataSet.index(zeilen.front(), 0), QItemSelectionModel::NoUpdate);
    m_liste->selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
    SelectionChanged();
}

double TVerbrauchsanalyseForm::referenz() const
{
    return parseNumberText(m_referenz->text()).value_or(0.0);
}

void TVerbrauchsanalyseForm::skalaZeichnen(double wert)
{
    Energieskala::DrawEnergyScale(m_skalaBild, wert, referenz());
    m_skala->setPixmap(QPixmap::fromImage(m_skalaBild));
}

void TVerbrauchsanalyseForm::SelectionChanged()
{
    const Dataset& ds = VerbrAnalyseGesIBDataSet;
    std::vector<double> kennwerte;
    for (const QModelIndex& i : m_liste->selectionModel()->selectedRows())
        kennwerte.push_back(ds.value(i.row(), QStringLiteral("ENERGIEVERBRAUCHSKENNWERT")).toDouble());
    m_gruppe->setTitle(VA::skalaUeberschrift(int(kennwerte.size())));
    if (kennwerte.empty()) {
        m_skala->hide();
        return;
    }
    MittelKennwert = VA::MittelKennwert(kennwerte);
    skalaZeichnen(MittelKennwert);
    m_skala->show();
}

void TVerbrauchsanalyseForm::referenzVerlassen()
{
    Dataset& o = m_heizkosten.haus().objekte();
    if (o.isOpen() && !o.isEmpty()) {
        m_heizkosten.haus().bearbeiten();
        o.setValue(QStringLiteral("ENVBR_KENNWERT_REF"), referenz());
    }
    if (Angezeigt)
        SelectionChanged();
}

bool TVerbrauchsanalyseForm::listeLeer()
{
    if (VerbrAnalyseGesIBDataSet.isOpen() && !VerbrAnalyseGesIBDataSet.isEmpty())
        return false;
    MsgDlg(Vars->MsgListeLeer, MsgKind::Information);
    return true;
}

void TVerbrauchsanalyseForm::datenDialog(TVerbrAnalyseGesDataDlg& dlg)
{
    if (datenDialogVorbereiten)
        datenDialogVorbereiten(dlg);
    dlg.exec();
}

void TVerbrauchsanalyseForm::dxBarButtonBearbeitenClick()
{
    if (listeLeer())
        return;
    const int nr = aktuelleNummer();
    VA::Hauszeile z;
    bool mitWohnungen = false;
    Fensterteile::ausfuehren(this, [&] {
        z = VA::zeileLesen(m_db, nr);
        mitWohnungen = VA::hatWohnungszeilen(m_db, nr);
    });
    if (z.nr == 0)
        return;
    TVerbrAnalyseGesDataDlg dlg(m_db, this);
    dlg.MitWohnungen = mitWohnungen;
    dlg.ObjektNr = AnalyseObjekt;
    dlg.Bewohnerseite = TVars::GetObjektArt(AnalyseObjekt, m_db) != 1;
    dlg.HeizkostenGesamt = z.eurHeiz;
    dlg.WarmwasserkostenGesamt = z.eurWW;
    dlg.setZeile(z, true);
    datenDialog(dlg);
    laden(nr);
}

void TVerbrauchsanalyseForm::dxBarButtonLoeschenClick()
{
    if (listeLeer())
        return;
    if (MsgDlg(VA::kMsgLoeschenFrage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    const int nr = aktuelleNummer();
    Fensterteile::ausfuehren(this, [&] {
        UnitOfWork uow(m_db);
        VA::zeileLoeschen(m_db, nr);
        uow.commit();
    });
    laden();
}

void TVerbrauchsanalyseForm::dxBarButtonNeuClick()
{
    if (MsgDlg(VA::kMsgVorjahreHinweis, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    VA::Hauszeile z;
    bool gelesen = false;
    Fensterteile::ausfuehren(this, [&] {
        const IniFile ini(TVars::DomvIniFileName());
        z = VA::ausVorjahren(m_db, ini, AnalyseObjekt, m_heizkosten.verbrauchsanalyseMethode(), m_heizkosten.brennstoffEinheitText(),
                             m_heizkosten.brennstoffText(), m_heizkosten.HeizflaecheErmitteln(AnalyseObjekt));
        gelesen = true;
    });
    if (!gelesen)
        return;
    TVerbrAnalyseGesDataDlg dlg(m_db, this);
    dlg.MitWohnungen = false;
    dlg.ObjektNr = AnalyseObjekt;
    dlg.Bewohnerseite = m_heizkosten.Bewohnerseite;
    dlg.setZeile(z, false);
    datenDialog(dlg);
    laden(dlg.result() == QDialog::Accepted ? z.nr : 0);
}

bool TVerbrauchsanalyseForm::vergleichVorbereiten(std::vector<int>& nrs)
{
    const int zeilen = VerbrAnalyseGesIBDataSet.isOpen() ? VerbrAnalyseGesIBDataSet.recordCount() : 0;
    nrs = markierteNummern();
    switch (VA::vergleichPruefen(zeilen, int(nrs.size()))) {
    case VA::Vergleich::AlleMarkieren:
        m_liste->selectAll();
        nrs = markierteNummern();
        break;
    case VA::Vergleich::Fragen:
        if (MsgDlg(VA::kMsgMehrereMarkieren, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
            return false;
        break;
    case VA::Vergleich::ZuViele:
        MsgDlg(VA::kMsgMaximal4, MsgKind::Information);
        return false;
    case VA::Vergleich::Weiter:
        break;
    }
    return true;
}

void TVerbrauchsanalyseForm::analyse(int art)
{
    AnalyseArt = art;
    if (art == 3) {
        energiecheck();
        return;
    }
    std::vector<int> nrs;
    if (!vergleichVorbereiten(nrs))
        return;
    if (art == 1) {
        objektDrucken(nrs);
        return;
    }
    std::vector<int> einheiten;
    Fensterteile::ausfuehren(this, [&] { einheiten = VA::wohnungenMitDaten(m_db, nrs); });
    if (einheiten.empty()) {
        MsgDlg(VA::kMsgKeineWohnungsdaten, MsgKind::Information);
        return;
    }
    einheitenDrucken(nrs, einheiten);
}

void TVerbrauchsanalyseForm::objektDrucken(const std::vector<int>& nrs)
{
    VD::Werte w;
    w.art = 1;
    Fensterteile::ausfuehren(this, [&] { w.haus = VD::hauszeilen(m_db, nrs); });
    if (!w.haus)
        return;
    w.liste = w.haus;
    w.mittelKennwert = MittelKennwert;
    w.skala = m_skalaBild;
    w.geldsymbol = Vars->Geldsymbol;
    report::Berichtstexte.BerichtTitel = VD::berichtTitel(1);
    report::Berichtstexte.BerichtHaus = QStringLiteral("Objekt: ") + Vars->AktHausText;
    const report::ReportBinder b = VD::binder(w);
    if (berichtDrucken)
        berichtDrucken(VD::kTypObjekt, b);
    else
        berichtWaehlen(VD::kTypObjekt, b, this);
}

void TVerbrauchsanalyseForm::energiecheck()
{
    if (listeLeer())
        return;
    const int nr = aktuelleNummer();
    VD::Werte w;
    w.art = 3;
    VA::Hauszeile z;
    Fensterteile::ausfuehren(this, [&] {
        z = VA::zeileLesen(m_db, nr);
        w.liste = VD::einheitszeilen(m_db, nr);
        w.haus = VD::hauszeilen(m_db, {nr});
    });
    if (z.nr == 0 || !w.liste)
        return;
    // The stored row's own method gives the explanation lines.
    const VA::Ergebnis r = VA::KennwertBerechnen(z.eingabe);
    for (size_t i = 0; i < 5; ++i)
        w.ergebnis[i] = r.zeilen[i];
    // The printed scale shows the period printed; the mean of the marking again afterwards.
    const bool mehrere = markierteNummern().size() > 1;
    if (mehrere)
        skalaZeichnen(w.haus->rowCount() > 0 ? w.haus->value(0, QStringLiteral("ENERGIEVERBRAUCHSKENNWERT")).toDouble() : 0);
    w.skala = m_skalaBild;
    w.geldsymbol = Vars->Geldsymbol;
    report::Berichtstexte.BerichtTitel = VD::berichtTitel(3);
    report::Berichtstexte.BerichtHaus = QStringLiteral("Objekt: ") + Vars->AktHausText;
    const report::ReportBinder b = VD::binder(w);
    if (berichtDrucken)
        berichtDrucken(VD::kTypEinjahr, b);
    else
        berichtWaehlen(VD::kTypEinjahr, b, this);
    if (mehrere)
        SelectionChanged();
}

namespace {
TVerbrauchsanalyseForm* g_ausgebend = nullptr;
}

TVerbrauchsanalyseForm* TVerbrauchsanalyseForm::ausgebendesFenster()
{
    return g_ausgebend;
}

void TVerbrauchsanalyseForm::einheitenDrucken(const std::vector<int>& nrs, const std::vector<int>& einheiten)
{
    Dataset& o = m_heizkosten.haus().objekte();
    const QDate von = o.isOpen() && !o.isEmpty() ? o.value(QStringLiteral("HKVON")).toDate() : QDate();
    const QDate bis = o.isOpen() && !o.isEmpty() ? o.value(QStringLiteral("HKBIS")).toDate() : QDate();
    bool gelesen = false;
    Fensterteile::ausfuehren(this, [&] {
        m_haus = VD::hauszeilen(m_db, nrs);
        m_analyseEinheiten = VD::einheiten(m_db, nrs);
        gelesen = true;
    });
    const auto ende = qScopeGuard([this] {
        m_haus.reset();
        m_analyseEinheiten.reset();
        g_ausgebend = nullptr;
    });
    if (!gelesen)
        return;

    Vars->AbrAuswArt = 11;
    const Heizkostenberichte::Abrechnungsdialog dlg(m_db, this, von, bis);
    dlg->AbrTitel = QStringLiteral("Verbrauchsanalyse");
    dlg->AnalyseEinheiten = QList<int>(einheiten.begin(), einheiten.end());
    if (abrechnungsdialogVorbereiten)
        abrechnungsdialogVorbereiten(*dlg);
    bool bestaetigt = false;
    Fensterteile::ausfuehren(this, [&] { bestaetigt = dlg && dlg->RunSettlement(); });
    if (!bestaetigt || !dlg)
        return;

    report::Berichtstexte.BerichtTitel = VD::berichtTitel(2);
    report::Berichtstexte.BerichtHaus = QStringLiteral("Objekt: ") + Vars->AktHausText;
    g_ausgebend = this;
    // The preview shows the first recipient only: its button says so while the send dialog is open.
    auto vorher = dlg->sendeDialogAusfuehren;
    dlg->sendeDialogAusfuehren = [vorher](TAbrEMailFaxDruckenDlg& d) {
        QPushButton* vorschau = d.findChild<QPushButton*>(QStringLiteral("cxButtonVorschau"));
        if (vorschau)
            vorschau->setText(QStringLiteral("Vorschau (1)"));
        const int r = vorher ? vorher(d) : d.exec();
        if (vorschau)
            vorschau->setText(QStringLiteral("Vorschau"));
        return r;
    };
    Fensterteile::ausfuehren(this, [&] { dlg->EMailFaxDruckenZeigen(VD::kTypEinheiten); });
}

int TVerbrauchsanalyseForm::ersterEmpfaenger() const
{
    if (!AbrAuswDlg)
        return 0;
    const QStringList zeilen = AbrAuswDlg->ausgabeZeilen();
    return zeilen.isEmpty() ? 0 : Abrechnungsauswahl::kontoDerZeile(zeilen.first());
}

report::ReportBinder TVerbrauchsanalyseForm::einheitenBinder(int knr) const
{
    VD::Werte w;
    w.art = 2;
    w.haus = m_haus;
    w.liste = m_analyseEinheiten;
    w.mittelKennwert = MittelKennwert;
    w.skala = m_skalaBild;
    w.geldsymbol = Vars->Geldsymbol;
    w.db = &m_db;
    w.onr = AnalyseObjekt;
    w.knr = knr;
    const report::ReportBinder b = VD::binder(w);
    // The recipient's unit is the list's first row for the layout.
    const int enr = report::unitOfAccount(knr);
    auto liste = std::make_shared<report::ReportRows>(QStringList{QStringLiteral("ENR")});
    liste->append({enr});
    return [b, liste](report::Report& r) {
        b(r);
        r.setDataSource(VD::kListe, liste.get());
    };
}

bool TVerbrauchsanalyseForm::BerichtWaehlen(int& layoutNr, QString& name)
{
    if (!m_haus)
        return false;
    return Heizkostenberichte::berichtWaehlen(this, VD::kTypEinheiten, einheitenBinder(ersterEmpfaenger()), layoutNr, name);
}

void TVerbrauchsanalyseForm::ReportVorschau(int layoutNr)
{
    if (!m_haus)
        return;
    // The binder holds the recipient's rows: it lives as long as the pages are made.
    Heizkostenberichte::vorschauZeigen(layoutNr, einheitenBinder(ersterEmpfaenger()), report::Berichtstexte,
                                       QStringLiteral("VerbrauchsanalyseVorschau"));
}

int TVerbrauchsanalyseForm::Ausgabe(int kanal, int layoutNr, bool portal, int archiv)
{
    if (!m_haus || !AbrAuswDlg)
        return 0;
    TAbrAuswDlg& dlg = *AbrAuswDlg;
    dlg.setLetzteAusgabe({});
    if (kanal != 3 && NachweisPfad.trimmed().isEmpty()) {
        MsgDlg(QStringLiteral("Es ist kein Nachweispfad eingerichtet. Die PDF-Dateien können nicht erstellt werden."), MsgKind::Information);
        return 0;
    }
    QByteArray layout;
    Fensterteile::ausfuehren(this, [&] { layout = report::ReportStore(dlg.berichtsDatenbank()).layoutText(layoutNr); });
    if (layout.isEmpty()) {
        MsgDlg(QStringLiteral("Bitte zuerst \"Bericht auswählen\" klicken."), MsgKind::Information);
        return 0;
    }
    VD::Auftrag a;
    a.kanal = kanal;
    a.eintraege = dlg.ausgabeZeilen();
    a.nachweisPfad = NachweisPfad;
    a.portal = portal;
    a.archiv = archiv;
    a.onr = AnalyseObjekt;
    a.abrVon = dlg.AbrVon;
    a.abrBis = dlg.AbrBis;
    a.jetzt = dlg.uhr ? dlg.uhr() : QDateTime::currentDateTime();
    const report::ReportTexts texte = report::Berichtstexte;
    const report::ReportEnvironment umgebung = aktuelleBerichtsumgebung();
    const VD::Dokument dokument = [this, layout, texte, umgebung](int knr) {
        return report::prepareReport(layout, einheitenBinder(knr), texte, umgebung);
    };
    const VD::Drucken drucken = dlg.druckAusgabe ? dlg.druckAusgabe : [](const report::ReportDocument& doc) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true);
        printer.setDocName(doc.title);
        return doc.paint(printer);
    };
    VD::Ergebnis e;
    Fensterteile::ausfuehren(this, [&] { e = VD::ausgeben(m_db, a, dokument, drucken); });
    if (!e.fehlgeschlagen.isEmpty())
        MsgDlg(QStringLiteral("Für folgende Empfänger konnte die Verbrauchsanalyse nicht erstellt werden:\n") + e.fehlgeschlagen.join(u'\n'),
               MsgKind::Error);
    Abrechnungsausgabe::Ergebnis r;
    r.anzahl = e.anzahl;
    r.empfaenger = e.gesendet;
    r.anhaenge = e.anhaenge;
    r.dateien = e.anhaenge;
    r.nachweise = e.nachweise;
    dlg.setLetzteAusgabe(r);
    return e.anzahl;
}

}
