#include "heatingcosts/ui/TVerbrAnalyseGesDataDlg.h"

#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/DialogBar.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace domv {

namespace VA = Verbrauchsanalyse;

namespace {

const QString kDatum = QStringLiteral("dd.MM.yyyy");

using Fensterteile::datumAusText;

QLabel* einheitLabel(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

}

TVerbrAnalyseGesDataDlg::TVerbrAnalyseGesDataDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("VerbrAnalyseGesDataDlg"));
    setWindowTitle(QStringLiteral("Daten für Verbrauchsanalyse speichern "));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_speichern = addBarButton(bar, this, QStringLiteral("SaveButton"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_abbruch = addBarButton(bar, this, QStringLiteral("ButtonCancel"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_hilfe = addBarButton(bar, this, QStringLiteral("HelpButton"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    lay->addLayout(bar);

    auto* mitte = new QHBoxLayout;
    lay->addLayout(mitte, 1);

    // Left: the figures of the period.
    auto* links = new QVBoxLayout;
    mitte->addLayout(links);
    auto* g = new QGridLayout;
    links->addLayout(g);
    int r = 0;
    m_von = new QLineEdit(this);
    m_von->setObjectName(QStringLiteral("DTVON"));
    m_bis = new QLineEdit(this);
    m_bis->setObjectName(QStringLiteral("DTBIS"));
    for (QLineEdit* e : {m_von, m_bis}) {
        e->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
        e->setFixedWidth(90);
    }
    g->addWidget(new QLabel(QStringLiteral("Abrechnungszeitraum von:"), this), r, 0);
    g->addWidget(m_von, r, 1);
    g->addWidget(new QLabel(QStringLiteral("bis:"), this), r, 2);
    g->addWidget(m_bis, r++, 3);
    m_flaeche = zahlFeld(this, QStringLiteral("WOHNFLAECHE"));
    g->addWidget(new QLabel(QStringLiteral("Wohnfläche (beheizt):"), this), r, 0);
    g->addWidget(m_flaeche, r, 1);
    g->addWidget(einheitLabel(this, QStringLiteral("m²")), r++, 2);

    m_methode = new QComboBox(this);
    m_methode->setObjectName(QStringLiteral("cxComboBoxBerechnungsart"));
    for (const QString& t : VA::methodenTexte())
        m_methode->addItem(t);
    g->addWidget(new QLabel(QStringLiteral("Warmwasser:"), this), r, 0);
    g->addWidget(m_methode, r++, 1, 1, 3);

    m_panelBrennstoff = new QWidget(this);
    m_panelBrennstoff->setObjectName(QStringLiteral("PanelBrennstoff"));
    auto* pb = new QGridLayout(m_panelBrennstoff);
    pb->setContentsMargins(0, 0, 0, 0);
    m_menge = zahlFeld(m_panelBrennstoff, QStringLiteral("BRENNSTMENGE"));
    m_einheit = new QComboBox(m_panelBrennstoff);
    m_einheit->setObjectName(QStringLiteral("cxDBComboBoxEinh"));
    m_einheit->setEditable(true);
    m_einheit->addItems({QStringLiteral("Liter"), QStringLiteral("cbm"), QStringLiteral("kg"), QStringLiteral("kWh")});
    m_brennstoff = new QComboBox(m_panelBrennstoff);
    m_brennstoff->setObjectName(QStringLiteral("BRENNST_BEZ"));
    m_brennstoff->setEditable(true);
    m_brennstoff->addItems({QStringLiteral("Heizöl"), QStringLiteral("Stadtgas"), QStringLiteral("Erdgas L"), QStringLiteral("Erdgas H"),
                            QStringLiteral("Brechkoks"), QStringLiteral("Pellets"), QStringLiteral("Strom"), QStringLiteral("Propangas"),
                            QStringLiteral("Flüssiggas"), QStringLiteral("Hackschnitzel"), QStringLiteral("Erdwärme")});
    pb->addWidget(new QLabel(QStringLiteral("Brennstoff-/Energiemenge:"), m_panelBrennstoff), 0, 0);
    pb->addWidget(m_menge, 0, 1);
    pb->addWidget(m_einheit, 0, 2);
    pb->addWidget(new QLabel(QStringLiteral("Brennstoff:"), m_panelBrennstoff), 1, 0);
    pb->addWidget(m_brennstoff, 1, 1, 1, 2);
    g->addWidget(m_panelBrennstoff, r++, 0, 1, 4);

    // The input page of the hot-water method.
    m_seiten = new QStackedWidget(this);
    m_seiten->setObjectName(QStringLiteral("NotebookWW"));
    {
        auto* s = new QWidget;
        s->setObjectName(QStringLiteral("Vorgabe"));
        auto* l = new QGridLayout(s);
        m_wwCbm = zahlFeld(s, QStringLiteral("WW_CBM"));
        m_wwGrad = zahlFeld(s, QStringLiteral("WW_GRAD"));
        m_heizwert = zahlFeld(s, QStringLiteral("HEIZWERT"));
        l->addWidget(new QLabel(QStringLiteral("Warmwasserverbrauch:"), s), 0, 0);
        l->addWidget(m_wwCbm, 0, 1);
        l->addWidget(einheitLabel(s, QStringLiteral("m³")), 0, 2);
        l->addWidget(new QLabel(QStringLiteral("Warmwassertemperatur:"), s), 1, 0);
        l->addWidget(m_wwGrad, 1, 1);
        l->addWidget(einheitLabel(s, QStringLiteral("°C")), 1, 2);
        l->addWidget(new QLabel(QStringLiteral("Heizwert:"), s), 2, 0);
        l->addWidget(m_heizwert, 2, 1);
        l->addWidget(einheitLabel(s, QStringLiteral("kWh (pro Brennstoffeinheit)")), 2, 2);
        l->setRowStretch(3, 1);
        m_seiten->addWidget(s);
    }
    {
        auto* s = new QWidget;
        s->setObjectName(QStringLiteral("Direkt"));
        auto* l = new QGridLayout(s);
        m_kwhWW = zahlFeld(s, QStringLiteral("KWH_WW"));
        m_kwhHeiz = zahlFeld(s, QStringLiteral("KWH_HEIZ"));
        l->addWidget(new QLabel(QStringLiteral("Energieverbrauch Warmwasser:"), s), 0, 0);
        l->addWidget(m_kwhWW, 0, 1);
        l->addWidget(einheitLabel(s, QStringLiteral("kWh")), 0, 2);
        l->addWidget(new QLabel(QStringLiteral("Energieverbrauch Heizung:"), s), 1, 0);
        l->addWidget(m_kwhHeiz, 1, 1);
        l->addWidget(einheitLabel(s, QStringLiteral("kWh")), 1, 2);
        l->setRowStretch(2, 1);
        m_seiten->addWidget(s);
    }
    {
        auto* s = new QWidget;
        s->setObjectName(QStringLiteral("Prozentual"));
        auto* l = new QGridLayout(s);
        m_wwProz = zahlFeld(s, QStringLiteral("WW_PROZ"));
        m_heizwertProzent = zahlFeld(s, QStringLiteral("HEIZWERT_P"));
        l->addWidget(new QLabel(QStringLiteral("Anteil Warmwasser:"), s), 0, 0);
        l->addWidget(m_wwProz, 0, 1);
        l->addWidget(einheitLabel(s, QStringLiteral("%")), 0, 2);
        l->addWidget(new QLabel(QStringLiteral("Heizwert:"), s), 1, 0);
        l->addWidget(m_heizwertProzent, 1, 1);
        l->addWidget(einheitLabel(s, QStringLiteral("kWh (pro Brennstoffeinheit)")), 1, 2);
        l->setRowStretch(2, 1);
        m_seiten->addWidget(s);
    }
    g->addWidget(m_seiten, r++, 0, 1, 4);

    m_gradtag = zahlFeld(this, QStringLiteral("GRADTAGFAKTOR"));
    g->addWidget(new QLabel(QStringLiteral("Gradtagsfaktor im Abrechnungszeitraum:"), this), r, 0);
    g->addWidget(m_gradtag, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("(Witterungsbereinigung des Energieverbrauchs)"), this), r++, 0, 1, 4);

    auto* kosten = new QGroupBox(QStringLiteral("Gesamtkosten:"), this);
    auto* kl = new QGridLayout(kosten);
    m_eurHeiz = zahlFeld(kosten, QStringLiteral("EUR_HEIZ"));
    m_eurWW = zahlFeld(kosten, QStringLiteral("EUR_WW"));
    kl->addWidget(new QLabel(QStringLiteral("Heizung:"), kosten), 0, 0);
    kl->addWidget(m_eurHeiz, 0, 1);
    kl->addWidget(einheitLabel(kosten, QStringLiteral("EUR")), 0, 2);
    kl->addWidget(new QLabel(QStringLiteral("Warmwasser:"), kosten), 1, 0);
    kl->addWidget(m_eurWW, 1, 1);
    kl->addWidget(einheitLabel(kosten, QStringLiteral("EUR")), 1, 2);
    g->addWidget(kosten, r++, 0, 1, 4);
    links->addStretch();

    // Right: the computation step by step.
    auto* rechts = new QGroupBox(QStringLiteral("Berechnung"), this);
    auto* rl = new QGridLayout(rechts);
    const QString captions[6] = {QStringLiteral("Energieverbrauch für Heizung und Warmwasser in kWh"), QStringLiteral("davon für Warmwasser"),
                                 QStringLiteral("Heizenergieverbrauch für Raumwärme"), QStringLiteral("Temperaturbereinigung (Gradtagsfaktor)"),
                                 QStringLiteral("Umrechnung auf einen Quadratmeter"),
                                 QStringLiteral("ergibt einen Energieverbrauchskennwert in Kilowattstunden je m² und Jahr für dieses Objekt")};
    for (int i = 0; i < 6; ++i) {
        auto* c = new QLabel(captions[i], rechts);
        c->setWordWrap(true);
        c->setMaximumWidth(240);
        m_erg[size_t(i)] = new QLabel(rechts);
        m_erg[size_t(i)]->setObjectName(QStringLiteral("cxLabelErg") + QString::number(i + 1));
        m_erg[size_t(i)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rl->addWidget(c, i, 0);
        rl->addWidget(m_erg[size_t(i)], i, 1);
    }
    QFont fett = m_erg[5]->font();
    fett.setBold(true);
    m_erg[5]->setFont(fett);
    rl->setColumnMinimumWidth(1, 330);
    rl->setRowStretch(6, 1);
    mitte->addWidget(rechts, 1);

    for (QLineEdit* e : {m_flaeche, m_menge, m_gradtag, m_wwCbm, m_wwGrad, m_heizwert, m_kwhWW, m_kwhHeiz, m_wwProz, m_heizwertProzent,
                         m_eurHeiz, m_eurWW})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (Angezeigt)
                KennwertBerechnen();
        });
    // Both pages show the heating value: one field for the user.
    connect(m_heizwert, &QLineEdit::textEdited, m_heizwertProzent, &QLineEdit::setText);
    connect(m_heizwertProzent, &QLineEdit::textEdited, m_heizwert, &QLineEdit::setText);
    connect(m_methode, &QComboBox::currentIndexChanged, this, &TVerbrAnalyseGesDataDlg::methodeGewaehlt);
    connect(m_speichern, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(m_abbruch, &QPushButton::clicked, this, [this] {
        m_offen = false;
        QDialog::reject();
    });
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(525); });
    TVars::ApplyVistaLook(this);
}

QLineEdit* TVerbrAnalyseGesDataDlg::zahlFeld(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(110);
    return e;
}

void TVerbrAnalyseGesDataDlg::setzeZahl(QLineEdit* e, double v, const QString& format)
{
    e->setText(formatFloat(format, v));
}

double TVerbrAnalyseGesDataDlg::zahl(const QLineEdit* e) const
{
    return parseNumberText(e->text()).value_or(0.0);
}

void TVerbrAnalyseGesDataDlg::setZeile(const VA::Hauszeile& z, bool bestehend)
{
    m_bestehend = bestehend;
    m_offen = true;
    m_nr = z.nr;
    m_onr = z.onr;
    const VA::Eingabe& e = z.eingabe;
    m_von->setText(z.von.isValid() ? z.von.toString(kDatum) : QString());
    m_bis->setText(z.bis.isValid() ? z.bis.toString(kDatum) : QString());
    setzeZahl(m_flaeche, e.wohnflaeche);
    setzeZahl(m_menge, e.brennstmenge, QStringLiteral("#,##0.00##"));
    m_einheit->setCurrentText(e.einheit);
    m_brennstoff->setCurrentText(z.brennstoff);
    setzeZahl(m_gradtag, e.gradtagfaktor);
    setzeZahl(m_wwCbm, e.wwCbm, QStringLiteral("#,##0.00##"));
    setzeZahl(m_wwGrad, e.wwGrad);
    setzeZahl(m_heizwert, e.heizwert);
    setzeZahl(m_heizwertProzent, e.heizwert);
    setzeZahl(m_kwhWW, e.kwhWW);
    setzeZahl(m_kwhHeiz, e.kwhHeiz);
    setzeZahl(m_wwProz, e.wwProz, QStringLiteral("#,##0.00##"));
    setzeZahl(m_eurHeiz, z.eurHeiz);
    setzeZahl(m_eurWW, z.eurWW);
    const bool a = Angezeigt;
    Angezeigt = false;
    m_methode->setCurrentIndex(e.methode);
    Angezeigt = a;
}

VA::Hauszeile TVerbrAnalyseGesDataDlg::zeile() const
{
    VA::Hauszeile z;
    z.nr = m_nr;
    z.onr = m_onr;
    z.von = datumAusText(m_von->text());
    z.bis = datumAusText(m_bis->text());
    VA::Eingabe& e = z.eingabe;
    e.brennstmenge = zahl(m_menge);
    e.einheit = m_einheit->currentText().trimmed();
    e.heizwert = zahl(m_heizwert);
    e.methode = std::max(0, m_methode->currentIndex());
    e.wwCbm = zahl(m_wwCbm);
    e.wwGrad = zahl(m_wwGrad);
    e.wwProz = zahl(m_wwProz);
    e.kwhWW = zahl(m_kwhWW);
    e.kwhHeiz = zahl(m_kwhHeiz);
    e.gradtagfaktor = zahl(m_gradtag);
    e.wohnflaeche = zahl(m_flaeche);
    z.brennstoff = m_brennstoff->currentText().trimmed();
    z.eurHeiz = zahl(m_eurHeiz);
    z.eurWW = zahl(m_eurWW);
    return z;
}

void TVerbrAnalyseGesDataDlg::methodeGewaehlt()
{
    const int m = m_methode->currentIndex();
    m_seiten->setCurrentIndex(m == VA::Direkt ? 1 : m == VA::Prozentual ? 2 : 0);
    m_panelBrennstoff->setVisible(m != VA::Direkt);
    KennwertBerechnen();
}

void TVerbrAnalyseGesDataDlg::KennwertBerechnen()
{
    if (!m_offen)
        return;
    const VA::Ergebnis r = VA::KennwertBerechnen(zeile().eingabe);
    for (size_t i = 0; i < 6; ++i)
        m_erg[i]->setText(r.zeilen[i]);
    Kennwert = r.kennwert;
    HeizKWhBereinigt = r.heizKWhBereinigt;
    WWKWhBereinigt = r.wwKWhBereinigt;
}

void TVerbrAnalyseGesDataDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (Angezeigt)
        return;
    methodeGewaehlt();
    Angezeigt = true;
}

bool TVerbrAnalyseGesDataDlg::SaveButtonClick()
{
    KennwertBerechnen();
    if (!(Kennwert > 0)) {
        MsgDlg(VA::kMsgNichtBerechenbar, MsgKind::Information);
        return false;
    }
    const VA::Hauszeile z = zeile();
    // Below 10 °C the hot water comes out negative; the user is told, the figures stay.
    if (VA::warmwasserNegativ(z.eingabe))
        MsgDlg(VA::kMsgWarmwasserNegativ, MsgKind::Warning);
    VA::Wohnungsvorgabe w;
    w.mitWohnungen = MitWohnungen;
    w.objektNr = ObjektNr;
    w.bewohnerseite = Bewohnerseite;
    w.heizkostenGesamt = HeizkostenGesamt;
    w.warmwasserkostenGesamt = WarmwasserkostenGesamt;
    bool gespeichert = false;
    Fensterteile::ausfuehren(this, [&] {
        IniFile ini(TVars::DomvIniFileName());
        UnitOfWork uow(m_db);
        if (!VA::Speichern(m_db, ini, z, m_bestehend, w))
            return;
        uow.commit();
        gespeichert = true;
    });
    if (!gespeichert)
        return false;
    m_offen = false;
    Angezeigt = false;
    accept();
    return true;
}

void TVerbrAnalyseGesDataDlg::reject()
{
    // Escape and the window's close button ask; "&Abbruch" cancels at once.
    // "Ja" saves and closes only when the indicator could be saved.
    if (m_offen && MsgDlg(VA::kMsgSpeichernFrage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes) {
        SaveButtonClick();
        return;
    }
    m_offen = false;
    Angezeigt = false;
    QDialog::reject();
}

void TVerbrAnalyseGesDataDlg::closeEvent(QCloseEvent* e)
{
    e->ignore();
    reject();
}

}
