// The page "Abstimmung" of the special-property window: the guaranteed rent of
// each contract of a guarantee kind against its sub-ledger over a range of
// months, and under the minimum-rent guarantee the guarantor's items.
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Fensterteile.h"
#include "specialproperty/SEVAbstimmung.h"
#include "specialproperty/ui/TSEVDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace {

const QStringList kMonate = {QStringLiteral("Jan."), QStringLiteral("Feb."),  QStringLiteral("März"),  QStringLiteral("April"),
                             QStringLiteral("Mai"),  QStringLiteral("Juni"),  QStringLiteral("Juli"),  QStringLiteral("Aug."),
                             QStringLiteral("Sept."), QStringLiteral("Okt."), QStringLiteral("Nov."), QStringLiteral("Dez")};
const QStringList kListen = {QStringLiteral("Abstimmliste Garantiemiete"), QStringLiteral("Abstimmliste Mindestmietgarantie")};

QComboBox* combo(QWidget* parent, const QString& name, const QStringList& items, int index)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setCurrentIndex(index);
    return c;
}

}

QWidget* TSEVDlg::abstimmungSeite()
{
    auto* seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("Abstimmung"));
    const QDate heute = QDate::currentDate();
    QStringList jahre;
    for (int j = heute.year() - 20; j <= heute.year() + 20; ++j)
        jahre << QString::number(j);

    m_abstimmListe = combo(seite, QStringLiteral("AbstimmListeCB"), kListen, 0);
    m_monatVon = combo(seite, QStringLiteral("MonatVonCBox"), kMonate, 0);
    m_jahrVon = combo(seite, QStringLiteral("JahrVonCBox"), jahre, 20);
    m_monatBis = combo(seite, QStringLiteral("MonatBisCBox"), kMonate, heute.month() - 1);
    m_jahrBis = combo(seite, QStringLiteral("JahrBisCBox"), jahre, 20);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(m_abstimmListe);
    kopf->addSpacing(16);
    kopf->addWidget(new QLabel(QStringLiteral("Zeitraum:"), seite));
    kopf->addWidget(m_monatVon);
    kopf->addWidget(m_jahrVon);
    kopf->addWidget(new QLabel(QStringLiteral("bis"), seite));
    kopf->addWidget(m_monatBis);
    kopf->addWidget(m_jahrBis);
    kopf->addStretch(1);

    m_sollstellenPanel = new QWidget(seite);
    m_sollstellenPanel->setObjectName(QStringLiteral("PanelAbstimmSollstellen"));
    m_sollstellen = Fensterteile::knopf(m_sollstellenPanel, QStringLiteral("BitBtnAbstimmSollstellen"), QStringLiteral("&Garantiegeber sollstellen"),
                                        QStringLiteral("Differenz vom Garantiegeber einfordern bzw. an den Garantiegeber auszahlen (-)"));
    m_abstimmDatum = Fensterteile::edit(m_sollstellenPanel, QStringLiteral("MaskEditAbstimmSollDatum"));
    m_abstimmDatum->setInputMask(QStringLiteral("99.99.9999"));
    m_abstimmDatum->setFixedWidth(100);
    m_abstimmDatum->setText(heute.toString(QStringLiteral("dd.MM.yyyy")));
    m_schwelle = Fensterteile::edit(m_sollstellenPanel, QStringLiteral("NumberEditAbstimm"), 12);
    m_schwelle->setFixedWidth(70);
    m_schwelle->setAlignment(Qt::AlignRight);
    m_schwelle->setText(formatFloat(QStringLiteral(",0.00"), 5.0));
    auto* panel = new QHBoxLayout(m_sollstellenPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(m_sollstellen);
    panel->addSpacing(12);
    panel->addWidget(Fensterteile::label(m_sollstellenPanel, QStringLiteral("Datum Sollstellung:"), m_abstimmDatum));
    panel->addWidget(m_abstimmDatum);
    panel->addSpacing(12);
    panel->addWidget(Fensterteile::label(m_sollstellenPanel, QStringLiteral("Beträge kleiner als "), m_schwelle));
    panel->addWidget(m_schwelle);
    panel->addWidget(new QLabel(QStringLiteral("€ nicht verarbeiten"), m_sollstellenPanel));
    panel->addStretch(1);

    m_abstimmDruck = Fensterteile::knopf(seite, QStringLiteral("BitBtnAbstimmPrint"), QStringLiteral("&Drucken"));
    m_abstimmAuszug = Fensterteile::knopf(seite, QStringLiteral("BitBtnKAuszugAbstimm"), QStringLiteral("&Kontoauszug"));
    m_abstimmVertrag = Fensterteile::knopf(seite, QStringLiteral("BitBtn3"), QStringLiteral("&Vertragsdaten"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(m_abstimmAuszug);
    knoepfe->addWidget(m_abstimmVertrag);
    knoepfe->addWidget(m_abstimmDruck);

    m_abstimmGrid = new QStackedWidget(seite);
    m_abstimmGrid->setObjectName(QStringLiteral("cxGridAbstimmliste"));
    m_garMietView = Fensterteile::grid(m_abstimmGrid, QStringLiteral("cxGridAbstimmlisteDBTableViewGarMiet"), m_daten->AbstimmGarantiemieteIBQuery);
    m_minMietView = Fensterteile::grid(m_abstimmGrid, QStringLiteral("cxGridAbstimmlisteDBTableViewMinMietGar"),
                                       m_daten->AbstimmMindestmietgarantieIBQuery);
    m_abstimmGrid->addWidget(m_garMietView);
    m_abstimmGrid->addWidget(m_minMietView);
    Fensterteile::zeileVerbinden(m_garMietView, m_daten->AbstimmGarantiemieteIBQuery);
    Fensterteile::zeileVerbinden(m_minMietView, m_daten->AbstimmMindestmietgarantieIBQuery);
    for (Dataset* ds : {&m_daten->AbstimmGarantiemieteIBQuery, &m_daten->AbstimmMindestmietgarantieIBQuery})
        m_daten->vertragsTexte(*ds);

    auto* vl = new QVBoxLayout(seite);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->addLayout(kopf);
    vl->addWidget(m_abstimmGrid, 1);
    vl->addWidget(m_sollstellenPanel);
    vl->addLayout(knoepfe);

    for (QComboBox* c : {m_abstimmListe, m_monatVon, m_jahrVon, m_monatBis, m_jahrBis})
        connect(c, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { AbstimmListeCBChange(); }));
    connect(m_sollstellen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BitBtnAbstimmSollstellenClick(); }));
    connect(m_abstimmDruck, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BitBtnAbstimmPrintClick(); }));
    connect(m_abstimmDatum, &QLineEdit::editingFinished, this,
            Fensterteile::geschuetzt(this, [this] { MaskEditAbstimmSollDatumPropertiesEditValueChanged(); }));
    connect(m_abstimmAuszug, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        KontoauszugZeigen(abstimmListe());
        if (m_abstimmListe->currentIndex() == SEVAbstimmung::Mindestmietgarantie)
            AbstimmungAnzeigen();
    }));
    connect(m_abstimmVertrag, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { VertragsdatenZeigen(abstimmListe()); }));
    return seite;
}

Dataset& TSEVDlg::abstimmListe()
{
    return m_abstimmListe->currentIndex() == SEVAbstimmung::Mindestmietgarantie ? m_daten->AbstimmMindestmietgarantieIBQuery
                                                                                : m_daten->AbstimmGarantiemieteIBQuery;
}

void TSEVDlg::AbstimmungAnzeigen()
{
    const int liste = m_abstimmListe->currentIndex();
    m_sollstellenPanel->setVisible(liste == SEVAbstimmung::Mindestmietgarantie);
    AbstimmlisteLaden(liste);
}

void TSEVDlg::AbstimmListeCBChange()
{
    if (!m_bereit)
        return;
    AbstimmungAnzeigen();
}

bool TSEVDlg::AbstimmlisteLaden(int liste)
{
    QDate von, bis;
    QString fehler;
    const int jahrVon = m_jahrVon->currentText().toInt(), jahrBis = m_jahrBis->currentText().toInt();
    if (!SEVAbstimmung::zeitraum(m_monatVon->currentIndex() + 1, jahrVon, m_monatBis->currentIndex() + 1, jahrBis, von, bis, fehler)) {
        MsgDlg(fehler, MsgKind::Information);
        return false;
    }
    Vars->DatumVon = von;
    Vars->DatumBis = bis;
    if (!m_abstimmung)
        m_abstimmung = std::make_unique<SEVAbstimmung>(m_db, *Main_DM);
    m_abstimmung->periodeVon = von;
    m_abstimmung->periodeBis = bis;
    Dataset& ds = liste == SEVAbstimmung::Mindestmietgarantie ? m_daten->AbstimmMindestmietgarantieIBQuery
                                                              : m_daten->AbstimmGarantiemieteIBQuery;
    const bool einHaus = m_nurHaus->isChecked();
    m_abstimmung->listeEinrichten(ds, liste, !einHaus);
    if (!einHaus)
        ds.setParam(QStringLiteral("IVERWNR"), Vars->AlleObjekte ? -1 : Vars->AktVerwNr);
    ds.setParam(QStringLiteral("ONRVON"), einHaus ? HausONR : 1);
    ds.setParam(QStringLiteral("ONRBIS"), einHaus ? HausONR : 999);
    ds.open();
    QTableView* view = liste == SEVAbstimmung::Mindestmietgarantie ? m_minMietView : m_garMietView;
    m_abstimmGrid->setCurrentWidget(view);
    if (liste == SEVAbstimmung::Mindestmietgarantie)
        Fensterteile::spaltenSetzen(view, ds,
                                    {{QStringLiteral("ONR"), QStringLiteral("Objekt")},
                                     {QStringLiteral("SEVKNR"), QStringLiteral("SEV-Konto")},
                                     {QStringLiteral("EIGKNR"), QStringLiteral("Eigentümerkonto")},
                                     {QStringLiteral("ZEITRAUM"), QStringLiteral("Zeitraum")},
                                     {QStringLiteral("RechnerischGM"), QStringLiteral("Rechnerische GM")},
                                     {QStringLiteral("MIETGUTSCHRIFT"), QStringLiteral("Mietgutschrift")},
                                     {QStringLiteral("MIETUEBERSCHUSS"), QStringLiteral("Mietüberschuss")},
                                     {QStringLiteral("MIETGARANTIEGEBER"), QStringLiteral("Mietgarantiegeber")},
                                     {QStringLiteral("SALDO"), QStringLiteral("Saldo")}});
    else
        Fensterteile::spaltenSetzen(view, ds,
                                    {{QStringLiteral("ONR"), QStringLiteral("Objekt")},
                                     {QStringLiteral("SEVKNR"), QStringLiteral("SEV-Konto")},
                                     {QStringLiteral("EIGKNR"), QStringLiteral("Eigentümerkonto")},
                                     {QStringLiteral("ZEITRAUM"), QStringLiteral("Zeitraum")},
                                     {QStringLiteral("RechnerischGM"), QStringLiteral("Rechnerische GM")},
                                     {QStringLiteral("MIETGUTSCHRIFT"), QStringLiteral("Mietgutschrift")},
                                     {QStringLiteral("AUSZAHLEN"), QStringLiteral("Auszahlen")}});
    view->resizeColumnsToContents();
    return true;
}

void TSEVDlg::BitBtnAbstimmSollstellenClick()
{
    Dataset& ds = m_daten->AbstimmMindestmietgarantieIBQuery;
    if (!ds.isOpen() || ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    if (GarantiegeberErstellt && MsgDlg(SEVAbstimmung::kMsgErneut, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    // An unreadable date or threshold ends the run before any item is made.
    if (!DatumPruefen(m_abstimmDatum))
        return;
    const QDate datum = QDate::fromString(m_abstimmDatum->text(), QStringLiteral("dd.MM.yyyy"));
    double schwelle = 0;
    try {
        schwelle = TVars::StrToAmount(m_schwelle->text());
    } catch (const std::invalid_argument&) {
        MsgDlg(QStringLiteral("Bitte geben Sie bei \"Beträge kleiner als\" einen Betrag ein."), MsgKind::Information);
        m_schwelle->setFocus();
        return;
    }
    QList<SEVAbstimmung::Kandidat> zeilen;
    ds.fetchAll();
    for (int r = 0; r < ds.recordCount(); ++r)
        zeilen << SEVAbstimmung::Kandidat{ds.value(r, QStringLiteral("ONR")).toInt(), ds.value(r, QStringLiteral("SEVKNR")).toInt(),
                                          ds.value(r, QStringLiteral("SEVBANKNR")), ds.text(r, QStringLiteral("EIGKNR")),
                                          ds.value(r, QStringLiteral("SALDO")).toDouble()};
    SEVAbstimmung::Lauf lauf;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        lauf = m_abstimmung->sollstellen(zeilen, schwelle, datum, m_monatVon->currentIndex() + 1, m_jahrVon->currentText().toInt(),
                                         m_monatBis->currentIndex() + 1, m_jahrBis->currentText().toInt());
    }
    GarantiegeberErstellt = true;
    ds.first();
    QString text = lauf.erzeugt == 0 ? SEVAbstimmung::kMsgKeine : SEVAbstimmung::erzeugtText(lauf.erzeugt);
    if (!lauf.vorhanden.isEmpty())
        text += QStringLiteral("\n\nFür diese Verträge besteht bereits eine offene Sollstellung des Garantiegebers für diesen Zeitraum:\n")
            + lauf.vorhanden.join(u'\n');
    MsgDlg(text, MsgKind::Information);
}

void TSEVDlg::MaskEditAbstimmSollDatumPropertiesEditValueChanged()
{
    if (m_bereit)
        DatumPruefen(m_abstimmDatum);
}

void TSEVDlg::BitBtnAbstimmPrintClick()
{
    report::Berichtstexte.BerichtHaus = m_nurHaus->isChecked() ? QStringLiteral("Objekt ") + m_haus->currentText() : QStringLiteral("Alle Objekte");
    report::Berichtstexte.BerichtTitel = m_abstimmListe->currentText() + QStringLiteral(" -> Zeitraum von ") + m_monatVon->currentText()
        + u' ' + m_jahrVon->currentText() + QStringLiteral(" bis ") + m_monatBis->currentText() + u' ' + m_jahrBis->currentText();
    Dataset& ds = abstimmListe();
    if (!ds.isOpen() || ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const bool mindest = m_abstimmListe->currentIndex() == SEVAbstimmung::Mindestmietgarantie;
    berichtDrucken(mindest ? SEVAbstimmung::kTypMindestmiete : SEVAbstimmung::kTypGarantiemiete,
                   SEVAbstimmung::druckBinder(SEVAbstimmung::druckzeilen(ds)));
}

}
