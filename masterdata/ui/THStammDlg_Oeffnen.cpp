// Opening, showing, saving and closing the house dialog; the new house.
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/HausKopie.h"
#include "core/datamod/TU1_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/ui/TNumberEdit.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/Haeuser.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Kontaktaktionen.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/THStammDlg.h"
#include "masterdata/ui/TFreiEinDlg.h"
#include "masterdata/ui/TNeuesWSDLG.h"
#include "masterdata/ui/TNumAusDlg.h"
#include "core/DisplayFormat.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>

Q_LOGGING_CATEGORY(lcHStamm, "domv.hstamm")

namespace domv {

namespace {

void zahlSetzen(TNumberEdit* e, double v)
{
    e->setText(formatFloat(e->DisplayFormat(), v));
    e->ParseText();
}

QDate datumAus(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDate();
}

QVariant datumWert(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

}

// The periods as the fields show them go in; after "&Speichern" the fields show
// the new ones, which the dialog's own save writes again.
void THStammDlg::neuesWirtschaftsjahr()
{
    const int art = m_art[1]->isChecked() ? 1 : m_art[2]->isChecked() ? 2 : 0;
    TNeuesWSDLG dlg(m_dm, this);
    if (!dlg.Ausfuehren(Vars->AktONR, art, m_bkVon->datum(), m_bkBis->datum(), m_hkVon->datum(), m_hkBis->datum(), m_objekte))
        return;
    m_bkVon->setDatum(datumAus(m_objekte.value(QStringLiteral("BKVON"))));
    m_bkBis->setDatum(datumAus(m_objekte.value(QStringLiteral("BKBIS"))));
    m_hkVon->setDatum(datumAus(m_objekte.value(QStringLiteral("HKVON"))));
    m_hkBis->setDatum(datumAus(m_objekte.value(QStringLiteral("HKBIS"))));
}

// "Brief an Eigentümer": a letter to the house's owner person, with the unit's accounts.
void THStammDlg::briefAnEigentuemer()
{
    const QVariant eig = m_objekte.value(QStringLiteral("EIGNR"));
    if (eig.isNull() || eig.toInt() == -1) {
        MsgDlg(QStringLiteral("Sie haben noch keinen Eigentümer ausgewählt (Schalter \"E\")."), MsgKind::Information);
        return;
    }
    const int enr = Vars->AktENR;
    // The letter reads the house row as it stands.
    const bool bearbeitet = m_objekte.isEditing();
    if (bearbeitet)
        m_objekte.post();
    QVariantMap k{{QStringLiteral("ONR"), Vars->AktONR},
                  {QStringLiteral("ENR"), enr},
                  {QStringLiteral("Vorlage"), -1},
                  {QStringLiteral("EigNr"), eig.toInt()},
                  {QStringLiteral("EigKNR"), 200000 + enr * 100},
                  {QStringLiteral("BewKNR"), 100000 + enr * 100},
                  {QStringLiteral("EinzelEmpfaenger"), true}};
    Kontaktaktionen::brief(report::kEmpfEigentuemerliste, k, m_briefBtn->text());
    if (bearbeitet && !m_objekte.isEditing())
        m_objekte.edit();
}

void THStammDlg::verbinden()
{
    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AbbruchBtnClick(); }));
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(16); });
    connect(m_drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { hausblattDrucken(); }));
    connect(m_eigentuemerBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { eigentuemerWaehlen(); }));
    connect(m_briefBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { briefAnEigentuemer(); }));
    connect(m_neuesWJ, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { neuesWirtschaftsjahr(); }));
    for (int i = 0; i < 3; ++i)
        connect(m_art[i], &QRadioButton::clicked, this, [this, i] { artGewaehlt(i); });
    connect(m_wieBK, &QPushButton::clicked, this, [this] { WieBKClick(); });
    connect(m_bankHinzu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BankHinzufuegenClick(); }));
    connect(m_bankEntfernen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BankEntfernenClick(); }));
    connect(m_bank1, &QComboBox::currentIndexChanged, this, [this](int i) { bankGewaehlt(false, i); });
    connect(m_bank2, &QComboBox::currentIndexChanged, this, [this](int i) { bankGewaehlt(true, i); });
    connect(m_vzNeu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ZahlungsartNeu(true); }));
    connect(m_vzBearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ZahlungsartBearbeiten(true); }));
    connect(m_bewohnerGrid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { ZahlungsartBearbeiten(true); }));
    connect(m_vzLoeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ZahlungsartLoeschen(); }));
    connect(m_evzBearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ZahlungsartBearbeiten(false); }));
    connect(m_eigentuemerGrid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { ZahlungsartBearbeiten(false); }));
    connect(m_heizEigen, &QRadioButton::toggled, this, [this] { heizungFreigeben(); });
    for (QRadioButton* b : {m_mitTank, m_ohneTank, m_fernwaerme})
        connect(b, &QRadioButton::toggled, this, [this] { brennstoffNeben(); });
    connect(m_einheit, &QComboBox::editTextChanged, this, [this](const QString& t) { einheitGeaendert(t); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int seite) {
        if (seite == SeiteBankkonten)
            m_ruecklagenHinweis->setVisible(!m_art[Haeuser::Mietverwaltung]->isChecked());
    });
    Fensterteile::zeileVerbinden(m_bankGrid, *m_banken);
    Fensterteile::zeileVerbinden(m_bewohnerGrid, m_dm.VorauszIBDataSet);
    Fensterteile::zeileVerbinden(m_eigentuemerGrid, m_dm.EVorauszIBDataSet);
}

// ---- Opening ---------------------------------------------------------------------

void THStammDlg::Bearbeiten(bool& Gespeichert, bool& ArtGeaendert)
{
    Gespeichert = ArtGeaendert = false;
    NeuAnlage = false;
    m_vergBox->show();
    m_neuHinweisBox->hide();
    const int onr = Vars->AktONR;
    m_objekte.close();
    m_objekte.setParam(QStringLiteral("IONR"), onr);
    m_objekte.open();
    if (m_objekte.isEmpty()) {
        m_objekte.close();
        MsgDlg(Vars->MsgNichtGefunden, MsgKind::Information);
        return;
    }
    const QDate bkVonAlt = datumAus(m_objekte.value(QStringLiteral("BKVON")));
    m_objekte.edit();
    const int artAlt = m_objekte.value(QStringLiteral("BSONST")).toInt();
    setWindowTitle(QStringLiteral("Stammdaten Haus ") + Vars->AktHausText);
    HausNr = onr;
    if (exec() == Accepted) {
        ArtGeaendert = m_objekte.value(QStringLiteral("BSONST")).toInt() != artAlt;
        if (ArtGeaendert)
            RuecklagenkontenAnlegen();
        Gespeichert = true;
        BKVonGeaendert = datumAus(m_objekte.value(QStringLiteral("BKVON"))) != bkVonAlt;
        m_db.commitRetaining();
    }
    m_objekte.close();
}

void THStammDlg::NeuesHaus(int& Nr, bool& Ok)
{
    Ok = false;
    NeuAnlage = true;
    const int alteONR = Vars->AktONR;
    int n = 0;
    {
        TNumAusDlg nummer(m_db, this);
        if (!nummer.Auswahl(true, n))
            return;
    }
    Nr = n;
    m_vergBox->hide();
    m_neuHinweisBox->show();

    m_objekte.close();
    m_objekte.setParam(QStringLiteral("IONR"), n);
    m_objekte.open();
    m_objekte.append();
    Haeuser::neueWerte(m_objekte, n, Vars->AktVerwNr, m_db);
    try {
        // The row exists from here on, so that bank accounts and payment kinds can
        // be attached to it; a cancelled dialog deletes it again.
        UnitOfWork uow(m_db);
        m_objekte.post();
        uow.commit();
    } catch (...) {
        m_objekte.cancel();
        m_objekte.close();
        throw;
    }
    Vars->AktONR = n;
    HausNr = n;
    m_objekte.edit();
    AktObjektArt = Haeuser::Mietverwaltung;
    setWindowTitle(QStringLiteral("Neues Haus ") + QString::number(n));
    const QDate heute = QDate::currentDate();
    m_objekte.setValue(QStringLiteral("BKVON"), Haeuser::jahresAnfang(heute));
    m_objekte.setValue(QStringLiteral("HKVON"), Haeuser::jahresAnfang(heute));
    m_objekte.setValue(QStringLiteral("BKBIS"), Haeuser::jahresEnde(heute));
    m_objekte.setValue(QStringLiteral("HKBIS"), Haeuser::jahresEnde(heute));

    if (exec() == Accepted) {
        ++Vars->AnzHaeuser;
        Vars->AktONR = n;
        Ok = true;
        int vorlage = -1;
        // Without the template list the questions would lead nowhere: they are not asked.
        if (const auto& liste = WindowHooks::musterkontenrahmenListe();
            liste && MsgDlg(Haeuser::kMsgMusterkontenrahmenFrage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes) {
            MsgDlg(Haeuser::kMsgMusterkontenrahmenWaehlen, MsgKind::Confirmation, MsgButton::OK);
            vorlage = liste(this);
        }
        if (vorlage != -1) {
            Vars->LoadUmlageschluessel(vorlage, true, m_db);
            const auto fehler = Haeuser::musterkontenUebernehmen(m_db, n, vorlage, AktObjektArt);
            if (!fehler.isEmpty())
                MsgDlg(Haeuser::nichtUebernommenText(fehler), MsgKind::Warning);
        } else {
            Vars->LoadUmlageschluessel(alteONR, false, m_db);
        }
        m_db.commitRetaining();
        RuecklagenkontenAnlegen();
        {
            UnitOfWork uow(m_db);
            DM_2->CreateStandardUschlu(n, false);
            uow.commit();
        }
        Vars->LoadUmlageschluessel(n, false, m_db);
    } else {
        neuesHausVerwerfen(n);
        Vars->AktONR = alteONR;
    }
    m_objekte.close();
}

void THStammDlg::HausKopieren(int& Nr, bool& Ok)
{
    Ok = false;
    NeuAnlage = false;
    int n = 0;
    {
        TNumAusDlg nummer(m_db, this);
        if (!nummer.Auswahl(true, n))
            return;
    }
    Nr = n;
    const int s = Vars->AktONR;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        HausKopie::kopieren(m_db, s, n);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    m_vergBox->show();
    m_neuHinweisBox->hide();
    m_objekte.close();
    m_objekte.setParam(QStringLiteral("IONR"), n);
    m_objekte.open();
    m_objekte.edit();
    setWindowTitle(QStringLiteral("Neues Haus ") + QString::number(n));
    HausNr = n;
    if (exec() == Accepted) {
        ++Vars->AnzHaeuser;
        Vars->AktONR = n;
        Ok = true;
        m_db.commitRetaining();
    } else {
        // the copy goes with its house row
        neuesHausVerwerfen(n);
    }
    m_objekte.close();
}

// A new house the user did not keep: its row and all made with it are deleted.
void THStammDlg::neuesHausVerwerfen(int n)
{
    m_db.commitRetaining();
    if (m_objekte.isEditing())
        m_objekte.cancel();
    m_objekte.close();
    Haeuser::loeschen(m_db, n);
}

void THStammDlg::RuecklagenkontenAnlegen()
{
    const QString obez = m_objekte.isOpen() ? Fensterteile::feld(m_objekte, QStringLiteral("OBEZ")) : QString();
    if (!Haeuser::ruecklagenkontenAnlegen(m_db, HausNr, AktObjektArt, obez)) {
        m_db.commitRetaining();
        return;
    }
    if (NeuAnlage)
        MsgDlg(Haeuser::kMsgRuecklagenkonten, MsgKind::Information);
}

// ---- Showing ---------------------------------------------------------------------

void THStammDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous() || m_geoeffnet)
        return;
    m_geoeffnet = true;
    Fensterteile::ausfuehren(this, [this] { anzeigen(); });
}

void THStammDlg::anzeigen()
{
    m_laden = true;
    VerwalterGewechselt = false;
    m_neuesWJ->setEnabled(!NeuAnlage);
    m_verwalterNeu->setVisible(!NeuAnlage);
    verwalterOeffnen();
    const int art = m_objekte.value(QStringLiteral("BSONST")).toInt();
    m_bank1Titel->setText(Haeuser::ersteBankTitel(art));
    m_levBank2Alt = m_objekte.value(QStringLiteral("LEVBANKNR2"));

    for (const auto& [spalte, edit] : m_felder)
        edit->setText(Fensterteile::feld(m_objekte, spalte));
    m_objektart->clear();
    if (Vars)
        m_objektart->addItems(Vars->OArtListe);
    m_objektart->setEditText(Fensterteile::feld(m_objekte, QStringLiteral("ART")));
    m_bkVon->setDatum(datumAus(m_objekte.value(QStringLiteral("BKVON"))));
    m_bkBis->setDatum(datumAus(m_objekte.value(QStringLiteral("BKBIS"))));
    m_hkVon->setDatum(datumAus(m_objekte.value(QStringLiteral("HKVON"))));
    m_hkBis->setDatum(datumAus(m_objekte.value(QStringLiteral("HKBIS"))));
    zahlSetzen(m_huwert, m_objekte.value(QStringLiteral("HUWERT")).toDouble());
    zahlSetzen(m_rechNr, m_objekte.value(QStringLiteral("RECHNR")).toDouble());
    m_notiz->setPlainText(m_objekte.value(QStringLiteral("NOTIZ")).toString());

    FreifeldNamen.clear();
    for (int i = 1; i <= 12; ++i) {
        FreifeldNamen << m_objekte.value(QStringLiteral("HFREI%1").arg(i)).toString();
        m_freiLabel[i - 1]->setText(FreifeldNamen.last());
    }
    heizungLaden();
    FreifelderGeaendert = false;
    AktObjektArt = art;
    VerwaltungsartAnzeigen();
    m_pages->setCurrentIndex(SeiteHaus);
    m_bezeichnung->setFocus();
    BankenLaden();

    Dataset& bewohner = m_dm.VorauszIBDataSet;
    bewohner.close();
    bewohner.setParam(QStringLiteral("IONR"), HausNr);
    bewohner.open();
    Dataset& eigentuemer = m_dm.EVorauszIBDataSet;
    eigentuemer.close();
    eigentuemer.setParam(QStringLiteral("iONR"), HausNr);
    eigentuemer.open();
    const Fensterteile::Spalten spalten = {{QStringLiteral("BEZ"), QStringLiteral("Bezeichnung")},
                                           {QStringLiteral("KKLASSE"), QStringLiteral("Klasse")},
                                           {QStringLiteral("SOLL"), QStringLiteral("Soll")},
                                           {QStringLiteral("MONAT"), QStringLiteral("Monat")},
                                           {QStringLiteral("PRIOR"), QStringLiteral("Priorität")}};
    Fensterteile::spaltenSetzen(m_bewohnerGrid, bewohner, spalten);
    Fensterteile::spaltenSetzen(m_eigentuemerGrid, eigentuemer, spalten);
    VZCheckBoxenFuellen();
    betreuerAnzeigen();
    if (!NeuAnlage)
        verguetungLaden();
    m_laden = false;
}

void THStammDlg::verwalterOeffnen()
{
    if (m_verwalterSelect.isEmpty())
        m_verwalterSelect = m_verwalter.selectSql();
    m_verwalter.close();
    m_verwalter.setSelectSql(QStringLiteral("select * from verwalter where nr=:nr"));
    m_verwalter.setParam(QStringLiteral("nr"), m_objekte.value(QStringLiteral("VERWNR")));
    m_verwalter.open();
    m_verwalterBox->setTitle(QStringLiteral("Zugeordneter Verwalter: "));
    for (const auto& [spalte, edit] : m_verwalterFelder)
        edit->setText(Fensterteile::feld(m_verwalter, spalte));
}

void THStammDlg::betreuerAnzeigen()
{
    for (QLineEdit* e : m_betreuer)
        e->clear();
    const QVariant knr = m_objekte.value(QStringLiteral("BETREUER_NR1"));
    if (knr.isNull())
        return;
    Query q(m_db, QStringLiteral("select * from lieferan where knr=:knr"));
    q.bind(QStringLiteral("knr"), knr);
    q.exec();
    if (!q.next())
        return;
    auto s = [&q](const char* spalte) { return q.value(QString::fromLatin1(spalte)).toString().trimmed(); };
    const QStringList werte = {(s("VORNAME") + u' ' + s("NAME")).trimmed(),
                               s("ZUSATZ"),
                               s("STRASSE") + QStringLiteral(", ") + s("PLZ") + u' ' + s("ORT"),
                               s("TEL1"),
                               s("TEL2"),
                               s("MOBIL"),
                               s("FAX"),
                               s("EMAIL")};
    for (int i = 0; i < m_betreuer.size(); ++i)
        m_betreuer[i]->setText(werte.value(i));
}

// ---- Management kind -------------------------------------------------------------

void THStammDlg::VerwaltungsartAnzeigen()
{
    const int art = AktObjektArt;
    {
        const bool alt = m_laden;
        m_laden = true;
        if (art >= 0 && art <= 2)
            m_art[art]->setChecked(true);
        m_laden = alt;
    }
    m_bkBox->setTitle(Haeuser::zeitraumTitel(art));
    m_hkBox->setVisible(art != Haeuser::WEGVerwaltung);
    const bool miete = art == Haeuser::Mietverwaltung;
    m_eigentuemer->setVisible(miete);
    m_eigentuemerBtn->setVisible(miete);
    m_briefBtn->setVisible(miete);
    m_bank2->setVisible(art == Haeuser::MietUndWEG);
    m_bank2Titel->setVisible(art == Haeuser::MietUndWEG);
    m_bank1Titel->setText(Haeuser::ersteBankTitel(art));
    m_bewohnerBox->setVisible(art != Haeuser::WEGVerwaltung);
    m_vzHinweis->setVisible(art != Haeuser::WEGVerwaltung);
    m_eigentuemerBox->setVisible(art != Haeuser::Mietverwaltung);
    m_ruecklagenHinweis->setVisible(!miete);
    m_pages->setTabEnabled(SeiteVBR, !miete);
    if (miete)
        m_eigentuemer->setText(Haeuser::eigentuemerZeile(m_db, m_objekte.value(QStringLiteral("EIGNR"))));
}

void THStammDlg::artGewaehlt(int art)
{
    if (m_laden)
        return;
    AktObjektArt = art;
    Fensterteile::ausfuehren(this, [this] { VerwaltungsartAnzeigen(); });
}

int THStammDlg::gewaehlteArt() const
{
    for (int i = 0; i < 3; ++i)
        if (m_art[i]->isChecked())
            return i;
    return AktObjektArt;
}

// ---- Heating ---------------------------------------------------------------------

void THStammDlg::heizungLaden()
{
    const bool extern_ = Fensterteile::feld(m_objekte, QStringLiteral("HEIZEXTERN")) == u"J";
    (extern_ ? m_heizExtern : m_heizEigen)->setChecked(true);
    switch (Haeuser::versorgung(m_objekte.value(QStringLiteral("FERNWAERME")))) {
    case Haeuser::Versorgung::Fernwaerme: m_fernwaerme->setChecked(true); break;
    case Haeuser::Versorgung::OhneTank: m_ohneTank->setChecked(true); break;
    case Haeuser::Versorgung::MitTank: m_mitTank->setChecked(true); break;
    }
    const QVariant brennstoff = m_objekte.value(QStringLiteral("BRENNSTOFFART"));
    m_brennstoff->setCurrentIndex(brennstoff.isNull() ? -1 : brennstoff.toInt() < m_brennstoff->count() ? brennstoff.toInt() : -1);
    {
        QSignalBlocker b(m_einheit);
        m_einheit->setEditText(Fensterteile::feld(m_objekte, QStringLiteral("HEIZEINH")));
    }
    // A code outside the table, and 0 (none), show no fuel.
    m_extBrennstoff->setCurrentIndex(Haeuser::externerIndex(m_objekte.value(QStringLiteral("EXTHEIZART")).toInt()));
    heizungFreigeben();
    brennstoffNeben();
}

void THStammDlg::heizungFreigeben()
{
    const bool eigen = m_heizEigen->isChecked();
    for (QWidget* w : m_eigeneHeizung)
        w->setEnabled(eigen);
    for (QWidget* w : m_fremdeHeizung)
        w->setEnabled(!eigen);
}

void THStammDlg::brennstoffNeben()
{
    // The fuel list stands beside the chosen supply.
    const int zeile = m_ohneTank->isChecked() ? 1 : m_fernwaerme->isChecked() ? 2 : 0;
    m_versorgungGitter->removeWidget(m_brennstoff);
    m_versorgungGitter->addWidget(m_brennstoff, zeile, 1);
}

void THStammDlg::einheitGeaendert(const QString& text)
{
    if (m_laden || !Haeuser::einheitZuruecksetzen(text, m_mitTank->isChecked()))
        return;
    MsgDlg(Haeuser::kMsgEinheit, MsgKind::Information);
    QSignalBlocker b(m_einheit);
    m_einheit->setCurrentIndex(0);
    m_einheit->setEditText(Haeuser::heizEinheiten().first());
}

// ---- Smaller actions -------------------------------------------------------------

void THStammDlg::WieBKClick()
{
    m_hkVon->setText(m_bkVon->text());
    m_hkBis->setText(m_bkBis->text());
}

void THStammDlg::ImHausClick()
{
    for (const auto& [spalte, edit] : m_felder) {
        if (spalte == u"HMSTR")
            edit->setText(m_strasse->text());
        else if (spalte == u"HMORT")
            edit->setText(m_ort->text());
    }
}

void THStammDlg::objektartVerlassen()
{
    const QString art = m_objektart->currentText().trimmed();
    if (art.isEmpty() || m_objektart->findText(art) >= 0)
        return;
    m_objektart->addItem(art);
    // Offered in later house dialogs until the program ends; the settings row keeps its own list.
    if (Vars && !Vars->OArtListe.contains(art)) {
        Vars->OArtListe << art;
        Vars->OArtListe.sort(Qt::CaseInsensitive);
    }
}

void THStammDlg::FreifeldUmbenennen(int n)
{
    if (n < 1 || n > 12)
        return;
    TFreiEinDlg prompt(this);
    prompt.setName(m_freiLabel[n - 1]->text());
    prompt.setLaenge(18);
    if (prompt.exec() != Accepted)
        return;
    m_freiLabel[n - 1]->setText(prompt.Ergebnis());
    FreifelderGeaendert = true;
}

bool THStammDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(o);
        const bool weiter = o == m_objektart || o == m_objektart->lineEdit() || o == m_bkVon || o == m_bkBis || o == m_hkVon
            || o == m_hkBis || o == m_bank1 || o == m_bank2 || o == m_brennstoff || o == m_einheit || o == m_einheit->lineEdit();
        if (weiter && TVars::EnterToTab(w, static_cast<QKeyEvent*>(e), this))
            return true;
    }
    if (e->type() == QEvent::FocusOut && (o == m_objektart || o == m_objektart->lineEdit()))
        objektartVerlassen();
    if (e->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 12; ++i)
            if (o == m_freiLabel[i]) {
                FreifeldUmbenennen(i + 1);
                return true;
            }
    return QDialog::eventFilter(o, e);
}

// ---- Saving and closing ----------------------------------------------------------

void THStammDlg::fehlerZeigen(int seite, QWidget* feld, const QString& text)
{
    MsgDlg(text, MsgKind::Information);
    m_pages->setCurrentIndex(seite);
    if (feld)
        feld->setFocus();
}

void THStammDlg::globaleWerteSetzen(bool mitHaus)
{
    if (!Vars)
        return;
    if (mitHaus)
        Vars->AktHausText = Haeuser::hausText(HausNr, m_bezeichnung->text(), m_strasse->text());
    auto v = [this](const char* spalte) { return Fensterteile::feld(m_verwalter, QString::fromLatin1(spalte)); };
    Vars->VerwName = v("VERWNAME");
    Vars->VerwFirma = v("VERWFIRMA");
    Vars->VerwOrt = v("VERWORT");
    Vars->VerwStr = v("VERWSTR");
    Vars->VerwSteuerNummer = v("STEUERNUMMER");
    Vars->VerwFinanzamt = v("FINANZAMT");
    if (mitHaus) {
        Vars->VerwTel = v("VERWTEL");
        Vars->VerwFax = v("VERWFAX");
    }
    auto h = [this](const char* spalte) {
        for (const auto& [s, e] : m_felder)
            if (s == QLatin1String(spalte))
                return e->text().trimmed();
        return QString();
    };
    m_rechNr->ParseText();
    Vars->HausSteuerNummer = h("STEUERNUMMER");
    Vars->HausFinanzamt = h("FINANZAMT");
    Vars->RechNr = Vars->RechNrGeladen = int(m_rechNr->Value());
    Vars->RechNrStr = h("RECHNRSTR");
    Vars->HausUStID = h("USTID");
    Vars->HausSEPACI = h("SEPA_CI");
    Vars->HausSEPAMandatStd = h("SEPA_MANDAT_STD");
}

bool THStammDlg::speichern()
{
    m_huwert->ParseText();
    m_rechNr->ParseText();
    objektartVerlassen();
    const int art = gewaehlteArt();

    Haeuser::Eingaben e;
    e.obez = m_bezeichnung->text();
    e.ostrasse = m_strasse->text();
    e.oplzort = m_ort->text();
    e.ersteBankGewaehlt = m_bank1->currentIndex() >= 0;
    e.zweiteBankGewaehlt = m_bank2->currentIndex() >= 0;
    e.art = art;
    e.bkVon = m_bkVon->datum();
    e.bkBis = m_bkBis->datum();
    e.hkVon = m_hkVon->datum();
    e.hkBis = m_hkBis->datum();
    e.datumUngueltig = !m_bkVon->gueltig() || !m_bkBis->gueltig() || !m_hkVon->gueltig() || !m_hkBis->gueltig();
    e.huwert = m_huwert->Value();
    e.verwalterGesetzt = !m_objekte.value(QStringLiteral("VERWNR")).isNull();
    if (const auto f = Haeuser::speichernPruefen(e)) {
        using F = Haeuser::Fehler;
        QWidget* feld = nullptr;
        switch (f->feld) {
        case F::Bezeichnung: feld = m_bezeichnung; break;
        case F::ErsteBank: feld = m_bank1; break;
        case F::ZweiteBank: feld = m_bank2; break;
        case F::Zeitraum: feld = m_bkVon; break;
        case F::Anteil: feld = m_huwert; break;
        case F::VerwalterBearbeiten: feld = m_verwalterBox; break;
        }
        const int seite = f->seite == F::Haus ? SeiteHaus : f->seite == F::Bankkonten ? SeiteBankkonten : SeiteVerwalter;
        fehlerZeigen(seite, feld, f->text);
        return false;
    }

    for (const auto& [spalte, edit] : m_felder)
        Fensterteile::uebernehmen(m_objekte, spalte, edit->text());
    Fensterteile::uebernehmen(m_objekte, QStringLiteral("ART"), m_objektart->currentText());
    if (m_notiz->toPlainText() != m_objekte.value(QStringLiteral("NOTIZ")).toString())
        m_objekte.setValue(QStringLiteral("NOTIZ"), m_notiz->toPlainText().isEmpty() ? QVariant() : QVariant(m_notiz->toPlainText()));
    m_objekte.setValue(QStringLiteral("BKVON"), datumWert(e.bkVon));
    m_objekte.setValue(QStringLiteral("BKBIS"), datumWert(e.bkBis));
    m_objekte.setValue(QStringLiteral("HKVON"), datumWert(e.hkVon));
    m_objekte.setValue(QStringLiteral("HKBIS"), datumWert(e.hkBis));
    if (m_huwert->Value() != m_objekte.value(QStringLiteral("HUWERT")).toDouble() || m_objekte.isNull(QStringLiteral("HUWERT")))
        m_objekte.setValue(QStringLiteral("HUWERT"), m_huwert->Value());
    if (int(m_rechNr->Value()) != m_objekte.value(QStringLiteral("RECHNR")).toInt() || m_objekte.isNull(QStringLiteral("RECHNR")))
        m_objekte.setValue(QStringLiteral("RECHNR"), int(m_rechNr->Value()));

    m_objekte.setValue(QStringLiteral("BSONST"), art);
    if (art == Haeuser::WEGVerwaltung) {
        const int bank = m_bank1->currentIndex();
        m_objekte.setValue(QStringLiteral("LEVBANKNR"), BankNummern.value(bank));
        m_objekte.setValue(QStringLiteral("LEVBANKNR2"), BankNummern.value(bank));
        m_objekte.setValue(QStringLiteral("HKVON"), datumWert(e.bkVon));
        m_objekte.setValue(QStringLiteral("HKBIS"), datumWert(e.bkBis));
    }
    AktObjektArt = art;

    bool muster = false;
    if (const Haeuser::Musterhaus* m = Haeuser::musterhaus(HausNr)) {
        if (m_bezeichnung->text().trimmed() != m->obez || m_strasse->text().trimmed() != m->ostrasse
            || m_ort->text().trimmed() != m->oplzort) {
            m_objekte.setValue(QStringLiteral("OBEZ"), m->obez);
            m_objekte.setValue(QStringLiteral("OSTRASSE"), m->ostrasse);
            m_objekte.setValue(QStringLiteral("OPLZORT"), m->oplzort);
            m_bezeichnung->setText(m->obez);
            m_strasse->setText(m->ostrasse);
            m_ort->setText(m->oplzort);
            muster = true;
        }
    }

    m_objekte.setValue(QStringLiteral("HEIZEXTERN"), m_heizExtern->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    const Haeuser::Versorgung versorgung = m_fernwaerme->isChecked() ? Haeuser::Versorgung::Fernwaerme
        : m_ohneTank->isChecked()                                    ? Haeuser::Versorgung::OhneTank
                                                                     : Haeuser::Versorgung::MitTank;
    m_objekte.setValue(QStringLiteral("FERNWAERME"), Haeuser::fernwaerme(versorgung));
    m_objekte.setValue(QStringLiteral("BRENNSTOFFART"), m_brennstoff->currentIndex());
    Fensterteile::uebernehmen(m_objekte, QStringLiteral("HEIZEINH"), m_einheit->currentText());
    m_objekte.setValue(QStringLiteral("EXTHEIZART"), Haeuser::externerCode(m_extBrennstoff->currentIndex()));

    if (muster)
        MsgDlg(Haeuser::kMsgMusterhaus, MsgKind::Information);
    if (FreifelderGeaendert)
        for (int i = 0; i < 12; ++i) {
            FreifeldNamen[i] = m_freiLabel[i]->text();
            m_objekte.setValue(QStringLiteral("HFREI%1").arg(i + 1), FreifeldNamen[i]);
        }
    if (m_objekte.isNull(QStringLiteral("EIGNR")))
        m_objekte.setValue(QStringLiteral("EIGNR"), -1);

    // The owners' direct-debit bank goes to the special-property contracts with the house row, or not at all.
    const QVariant bank2 = m_objekte.value(QStringLiteral("LEVBANKNR2"));
    try {
        UnitOfWork uow(m_db);
        if (!bank2.isNull() && bank2 != m_levBank2Alt)
            Haeuser::vertraegeBankSetzen(m_db, HausNr, bank2.toInt());
        m_objekte.post();
        uow.commit();
    } catch (const DbError& err) {
        if (!err.isLockConflict())
            throw;
        qCInfo(lcHStamm) << "house" << HausNr << "in use:" << err.message();
        MsgDlg(Vars ? Vars->MsgDatensatzGesperrt : kMsgDatensatzGesperrt, MsgKind::Information);
        return false;
    }
    globaleWerteSetzen(true);
    return true;
}

void THStammDlg::OKBtnClick()
{
    if (speichern())
        accept();
}

void THStammDlg::AbbruchBtnClick()
{
    reject();
}

void THStammDlg::done(int r)
{
    if (r != Accepted && m_objekte.isEditing())
        m_objekte.cancel();
    if (!m_verwalterSelect.isEmpty()) {
        m_verwalter.close();
        m_verwalter.clearParams();
        m_verwalter.setSelectSql(m_verwalterSelect);
    }
    m_dm.VorauszIBDataSet.close();
    m_dm.EVorauszIBDataSet.close();
    m_banken->close();
    if (U1_DM)
        U1_DM->FotosIBDataSet.close();
    if (U2_DM) {
        if (U2_DM->VerwVergIBDataSet.isEditing())
            U2_DM->VerwVergIBDataSet.cancel();
        U2_DM->VerwVergIBDataSet.close();
    }
    m_vv.bereit = false;
    m_geoeffnet = false;
    QDialog::done(r);
}

}
