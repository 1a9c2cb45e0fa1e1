#include "correspondence/ui/TNWDlg.h"
#include "correspondence/ui/Datumslistenteile.h"

#include "correspondence/Nachweisauswahl.h"
#include "correspondence/Ordnerbaum.h"
#include "correspondence/ui/TDocPreview.h"
#include "shell/Portalstart.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/report/ReportOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace P = Nachweisportal;

namespace {
using Datumslistenteile::fuellen;
using Datumslistenteile::gewaehlt;

void waehlen(QComboBox* c, int nr)
{
    const int i = c->findData(nr);
    c->setCurrentIndex(i > 0 ? i : 0);
}

QVariant zahlOderLeer(int v)
{
    return v > 0 ? QVariant(v) : QVariant();
}
}

TNWDlg::TNWDlg(Database& db, Dataset& ds, const Nachweislisten& listen, bool ordnerZeigen, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_ds(ds)
    , m_listen(listen)
    , m_ordnerZeigen(ordnerZeigen)
{
    setObjectName(QStringLiteral("NWDlg"));
    setWindowTitle(QStringLiteral("Dokument und Nachweis"));
    setModal(true);
    aufbauen();
    dateiWaehlen = [this](const QString& start) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Dokument auswählen"), start,
                                            QStringLiteral("Alle Dateien (*);;Dokumente (*.pdf *.doc *.docx *.odt *.rtf *.txt *.txm);;"
                                                           "Bilddateien (*.bmp *.jpg *.jpeg *.png *.tif);;Excel Arbeitsblätter (*.xls *.xlsx)"),
                                            nullptr);
    };
}

TNWDlg::~TNWDlg() = default;

void TNWDlg::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    // The bar: "Bearbeiten" and "Ausgewähltes Dokument".
    auto* leiste = new QHBoxLayout;
    auto knopf = [this, leiste](const char* name, const QString& text, const QString& taste = {}) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        if (!taste.isEmpty())
            b->setShortcut(QKeySequence(taste));
        leiste->addWidget(b);
        return b;
    };
    connect(knopf("OKBtn", QStringLiteral("&Speichern"), QStringLiteral("Ctrl+S")), &QPushButton::clicked, this,
            [this] { OKBtnClick(); });
    connect(knopf("AbbruchBtn", QStringLiteral("&Abbruch"), QStringLiteral("Ctrl+A")), &QPushButton::clicked, this,
            [this] { abbrechen(); });
    leiste->addSpacing(20);
    m_dokument = new QLabel(this);
    m_dokument->setObjectName(QStringLiteral("DokumentLabel"));
    leiste->addWidget(m_dokument, 1);
    connect(knopf("NeuAuswaehlenBtn", QStringLiteral("&Neu auswählen")), &QPushButton::clicked, this, [this] {
        const QString d = dokument();
        const QString start = d.isEmpty() ? NachweisPfad : QFileInfo(d).absolutePath();
        const QString pfad = dateiWaehlen ? dateiWaehlen(start) : QString();
        if (!pfad.isEmpty())
            dokumentSetzen(pfad);
    });
    m_entfernen = knopf("EntfernenBtn", QStringLiteral("Entfernen"));
    connect(m_entfernen, &QPushButton::clicked, this, [this] { dokumentEntfernen(); });
    m_vorschauBtn = knopf("VorschauBtn", QStringLiteral("&Vorschau"));
    connect(m_vorschauBtn, &QPushButton::clicked, this, [this] { vorschau(); });
    connect(knopf("HilfeBtn", QStringLiteral("&Hilfe"), QStringLiteral("F1")), &QPushButton::clicked, this, [] { showHelp(94); });
    haupt->addLayout(leiste);

    auto* mitte = new QHBoxLayout;
    auto* links = new QFormLayout;
    m_datum = new QDateEdit(this);
    m_datum->setObjectName(QStringLiteral("DatumEdit"));
    m_datum->setCalendarPopup(true);
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_wotag = new QLabel(this);
    m_wotag->setObjectName(QStringLiteral("WotagLabel"));
    m_wotag->setMinimumWidth(m_wotag->fontMetrics().horizontalAdvance(QStringLiteral("Mo ")) + 4);
    auto* datumZeile = new QHBoxLayout;
    datumZeile->addWidget(m_datum);
    datumZeile->addWidget(m_wotag);
    m_zeit = new QTimeEdit(this);
    m_zeit->setObjectName(QStringLiteral("ZeitEdit"));
    m_zeit->setDisplayFormat(QStringLiteral("hh:mm"));
    datumZeile->addWidget(new QLabel(QStringLiteral("Zeit:"), this));
    datumZeile->addWidget(m_zeit);
    m_erledigt = new QCheckBox(QStringLiteral("Erledigt"), this);
    m_erledigt->setObjectName(QStringLiteral("ErledigtCheck"));
    m_erledigt->hide();
    datumZeile->addStretch();
    links->addRow(QStringLiteral("Datum:"), datumZeile);
    m_betreff = new QLineEdit(this);
    m_betreff->setObjectName(QStringLiteral("BetreffEdit"));
    m_betreff->setMaxLength(80);
    links->addRow(QStringLiteral("Betreff:"), m_betreff);
    m_bearbeiter = new QComboBox(this);
    m_bearbeiter->setObjectName(QStringLiteral("BearbeiterCBox"));
    links->addRow(QStringLiteral("Bearbeiter:"), m_bearbeiter);
    m_bemerkung = new QPlainTextEdit(this);
    m_bemerkung->setObjectName(QStringLiteral("BemerkungMemo"));
    m_bemerkung->setTabChangesFocus(true);
    links->addRow(QStringLiteral("Bemerkung:"), m_bemerkung);
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_hausWahl = new QToolButton(this);
    m_hausWahl->setObjectName(QStringLiteral("HausAuswahlBtn"));
    m_hausWahl->setText(QStringLiteral("..."));
    m_hausWahl->setToolTip(QStringLiteral("Erweiterte Haus-Auswahl"));
    auto* hausZeile = new QHBoxLayout;
    hausZeile->addWidget(m_haus, 1);
    hausZeile->addWidget(m_hausWahl);
    links->addRow(QStringLiteral("Zugeordnet zu:"), hausZeile);
    m_einheit = new QComboBox(this);
    m_einheit->setObjectName(QStringLiteral("EinheitCBox"));
    links->addRow(QStringLiteral("Einheit:"), m_einheit);
    m_personen = new QWidget(this);
    m_personen->setObjectName(QStringLiteral("EigLiefPanel"));
    auto* pl = new QFormLayout(m_personen);
    pl->setContentsMargins(0, 0, 0, 0);
    m_eig = new QComboBox(m_personen);
    m_eig->setObjectName(QStringLiteral("EigCBox"));
    pl->addRow(QStringLiteral("Eigentümer:"), m_eig);
    m_kontakt = new QComboBox(m_personen);
    m_kontakt->setObjectName(QStringLiteral("KontaktCBox"));
    pl->addRow(QStringLiteral("Kontakt:"), m_kontakt);
    links->addRow(m_personen);
    mitte->addLayout(links, 1);

    auto* rechts = new QVBoxLayout;
    m_ordnerGruppe = new QGroupBox(QStringLiteral("Lokales Archiv Hausverwaltung"), this);
    m_ordnerGruppe->setObjectName(QStringLiteral("OrdnerGroup"));
    auto* ol = new QFormLayout(m_ordnerGruppe);
    m_ordner = new QComboBox(m_ordnerGruppe);
    m_ordner->setObjectName(QStringLiteral("OrdnerCBox"));
    ol->addRow(QStringLiteral("Ordner:"), m_ordner);
    rechts->addWidget(m_ordnerGruppe);
    // The portal's address is a setting of the installation ([Portal] Adresse).
    const QString adresse = Portalstart::einstellungen().adresse.trimmed();
    m_portal = new QGroupBox(QStringLiteral("Auf ") + (adresse.isEmpty() ? QStringLiteral("dem Internetportal") : adresse)
                                 + QStringLiteral(" veröffentlichen"),
                             this);
    m_portal->setObjectName(QStringLiteral("PortalGroup"));
    auto* gl = new QVBoxLayout(m_portal);
    m_publizieren = new QCheckBox(QStringLiteral("Das Dokument im Internet veröffentlichen"), m_portal);
    m_publizieren->setObjectName(QStringLiteral("InternetCheck"));
    gl->addWidget(m_publizieren);
    gl->addWidget(new QLabel(QStringLiteral("Bezeichnung des Dokuments im Internet:"), m_portal));
    m_portalname = new QLineEdit(m_portal);
    m_portalname->setObjectName(QStringLiteral("PortalnameEdit"));
    m_portalname->setMaxLength(255);
    gl->addWidget(m_portalname);
    auto* pz = new QHBoxLayout;
    m_publikumLabel = new QLabel(QStringLiteral("Im geschützten Bereich für:"), m_portal);
    m_publikumLabel->setObjectName(QStringLiteral("PublikumLabel"));
    m_eigBtn = new QRadioButton(QStringLiteral("Eigentümer"), m_portal);
    m_eigBtn->setObjectName(QStringLiteral("EigentuemerRadio"));
    m_bewBtn = new QRadioButton(QStringLiteral("Bewohner"), m_portal);
    m_bewBtn->setObjectName(QStringLiteral("BewohnerRadio"));
    pz->addWidget(m_publikumLabel);
    pz->addWidget(m_eigBtn);
    pz->addWidget(m_bewBtn);
    pz->addStretch();
    gl->addLayout(pz);
    gl->addWidget(new QLabel(QStringLiteral("Veröffentlichen in der Kategorie:"), m_portal));
    m_kategorien = new QListWidget(m_portal);
    m_kategorien->setObjectName(QStringLiteral("KategorieList"));
    gl->addWidget(m_kategorien, 1);
    rechts->addWidget(m_portal, 1);
    mitte->addLayout(rechts, 1);
    haupt->addLayout(mitte, 1);
    resize(900, 600);

    // The folder list when the list window is not there to give the folder.
    if (m_ordnerZeigen) {
        m_ordner->addItem(QStringLiteral("< bitte auswählen >"), 0);
        for (const OrdnerZeile& z : Ordnerbaum(m_db, Ordnerbaum::Art::Archiv).ordnerNachName())
            m_ordner->addItem(z.bez, z.nr);
    } else {
        m_ordnerGruppe->hide();
    }
    fuellen(m_haus, m_listen.haeuser);
    fuellen(m_eig, m_listen.eigentuemer);
    fuellen(m_kontakt, m_listen.kontakte);
    m_bearbeiter->addItem(QStringLiteral("<alle>"));
    m_bearbeiter->addItems(m_listen.bearbeiter);

    connect(m_datum, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        m_wotag->setText(report::weekdayShort(d));
        if (!m_fuellen && m_ds.isEditing())
            m_ds.setValue(QStringLiteral("WOTAG"), report::weekdayShort(d));
    });
    connect(m_haus, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_fuellen)
            hausGeaendert();
    });
    connect(m_hausWahl, &QToolButton::clicked, this, [this] {
        if (TVars::HausComboSelect(m_haus))
            hausGeaendert();
    });
    connect(m_publizieren, &QCheckBox::clicked, this, [this](bool an) {
        if (!m_fuellen)
            publizierenGeklickt(an);
    });
    connect(m_eigBtn, &QRadioButton::clicked, this, [this] {
        if (!m_fuellen)
            publikumGewaehlt(P::kEigentuemer);
    });
    connect(m_bewBtn, &QRadioButton::clicked, this, [this] {
        if (!m_fuellen)
            publikumGewaehlt(P::kBewohner);
    });
    connect(m_kategorien, &QListWidget::currentTextChanged, this, [this](const QString& k) {
        if (m_fuellen || k.isEmpty())
            return;
        m_kategorie = k;
        if (m_publikum > 0)
            m_gemerkt[m_publikum] = k;
    });
}

void TNWDlg::NewNachweis(const Vorgabe& v)
{
    if (!m_ds.isOpen())
        m_ds.open();
    if (m_ds.state() != Dataset::State::Insert)
        m_ds.append();
    const QDate heute = QDate::currentDate();
    m_neueNr = int(m_db.genId(QStringLiteral("NACHWEIS_NR_GEN")));
    m_ds.setValue(QStringLiteral("NR"), m_neueNr);
    m_ds.setValue(QStringLiteral("DATUM"), heute);
    m_ds.setValue(QStringLiteral("WOTAG"), report::weekdayShort(heute));
    m_ds.setValue(QStringLiteral("ERLEDIGT"), QStringLiteral("N"));
    m_ds.setValue(QStringLiteral("ARCHIV_TREE_NR"), zahlOderLeer(v.ordnerNr));
    m_ds.setValue(QStringLiteral("GNR"), zahlOderLeer(v.gnr));
    m_ds.setValue(QStringLiteral("OBJEKT"), zahlOderLeer(v.onr));
    m_ds.setValue(QStringLiteral("KNR"), zahlOderLeer(v.knr));
    m_ds.setValue(QStringLiteral("EIG"), zahlOderLeer(v.eig));
    m_ds.setValue(QStringLiteral("LIEF"), zahlOderLeer(v.lief));
    if (!v.dokument.isEmpty()) {
        m_ds.setValue(QStringLiteral("DOKUMENT"), v.dokument);
        m_ds.setValue(QStringLiteral("GEAENDERT"), QFileInfo(v.dokument).lastModified().date());
    }
    if (!v.betreff.isEmpty())
        m_ds.setValue(QStringLiteral("BETREFF"), v.betreff.left(80));
}

void TNWDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_angezeigt) {
        m_angezeigt = true;
        anzeigen();
    }
}

void TNWDlg::anzeigen()
{
    m_fuellen = true;
    if (m_ds.state() == Dataset::State::Browse)
        m_ds.edit();
    const QDate datum = m_ds.value(QStringLiteral("DATUM")).toDate();
    m_datum->setDate(datum.isValid() ? datum : QDate::currentDate());
    const QTime zeit = m_ds.value(QStringLiteral("ZEIT")).toTime();
    m_zeit->setTime(zeit.isValid() ? zeit : QTime::currentTime());
    m_wotag->setText(report::weekdayShort(m_datum->date()));
    m_betreff->setText(m_ds.value(QStringLiteral("BETREFF")).toString());
    m_bemerkung->setPlainText(m_ds.value(QStringLiteral("BEMERKUNG")).toString());
    m_erledigt->setChecked(m_ds.value(QStringLiteral("ERLEDIGT")).toString() == u"J");
    auto zahl = [this](const char* f) {
        const QVariant v = m_ds.value(QString::fromLatin1(f));
        return v.isNull() ? -1 : v.toInt();
    };
    waehlen(m_haus, zahl("OBJEKT"));
    einheitenFuellen(hausNr(), zahl("KNR"));
    waehlen(m_eig, zahl("EIG"));
    waehlen(m_kontakt, zahl("LIEF"));
    const int b = m_bearbeiter->findText(m_ds.value(QStringLiteral("BEARBEITER")).toString());
    m_bearbeiter->setCurrentIndex(b > 0 ? b : 0);
    if (m_ordnerZeigen) {
        const int o = m_ordner->findData(zahl("ARCHIV_TREE_NR"));
        m_ordner->setCurrentIndex(o > 0 ? o : 0);
    }

    m_gespeichert = P::gespeichert(m_ds);
    m_publikum = m_gespeichert.beweig;
    m_kategorie = m_gespeichert.kategorie;
    m_gemerkt[1].clear();
    m_gemerkt[2].clear();
    if (m_publikum == P::kBewohner || m_publikum == P::kEigentuemer)
        m_gemerkt[m_publikum] = m_kategorie;
    m_publizieren->setChecked(m_gespeichert.beweig > 0);
    m_portalname->setText(m_ds.value(QStringLiteral("PORTALDOKUMENT")).toString());
    kategorienZeigen(m_publikum > 0 ? m_publikum : P::publikumFuerHaus(m_hausArt, 0), m_kategorie);
    portalfelderFreigeben();
    dokumentAnzeigen();
    m_betreff->setFocus();
    m_fuellen = false;
}

int TNWDlg::hausNr() const
{
    return gewaehlt(m_haus);
}

int TNWDlg::einheitKnr() const
{
    return gewaehlt(m_einheit);
}

QString TNWDlg::dokument() const
{
    return m_ds.value(QStringLiteral("DOKUMENT")).toString();
}

void TNWDlg::einheitenFuellen(int onr, int knr)
{
    const bool alt = m_fuellen;
    m_fuellen = true;
    m_einheiten = Nachweisauswahl::einheiten(m_db, onr, &m_hausArt);
    fuellen(m_einheit, m_einheiten);
    waehlen(m_einheit, knr);
    m_fuellen = alt;
    portalfelderFreigeben();
}

void TNWDlg::hausGeaendert()
{
    einheitenFuellen(hausNr(), -1);
    if (m_publizieren->isChecked()) {
        if (m_hausArt == 0) {
            m_publikum = P::kBewohner;
            m_kategorie = m_gemerkt[P::kBewohner];
        } else if (m_hausArt == 1) {
            m_publikum = P::kEigentuemer;
            m_kategorie = m_gemerkt[P::kEigentuemer];
        }
        kategorienZeigen(m_publikum, m_kategorie);
    }
}

void TNWDlg::publizierenGeklickt(bool an)
{
    if (!an) {
        m_publikum = 0;
        portalfelderFreigeben();
        return;
    }
    bool leeren = false;
    const QString fehler = P::voraussetzungFehler(dokument(), hausNr(), &leeren);
    if (!fehler.isEmpty()) {
        m_fuellen = true;
        m_publizieren->setChecked(false);
        m_fuellen = false;
        m_publikum = 0;
        if (leeren)
            m_portalname->clear();
        portalfelderFreigeben();
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    if (m_portalname->text().trimmed().isEmpty())
        m_portalname->setText(QFileInfo(dokument()).fileName());
    m_publikum = P::publikumFuerHaus(m_hausArt, m_gespeichert.beweig);
    if (m_publikum != m_gespeichert.beweig)
        m_kategorie.clear();
    kategorienZeigen(m_publikum, m_kategorie);
    portalfelderFreigeben();
}

void TNWDlg::publikumGewaehlt(int publikum)
{
    m_publikum = publikum;
    if (m_gespeichert.beweig != publikum)
        m_kategorie = m_gemerkt[publikum];
    kategorienZeigen(publikum, m_kategorie);
}

void TNWDlg::kategorienZeigen(int publikum, const QString& kategorie)
{
    const bool alt = m_fuellen;
    m_fuellen = true;
    if (m_hausArt == 0 && publikum == P::kEigentuemer)
        publikum = P::kBewohner;
    else if (m_hausArt == 1 && publikum == P::kBewohner)
        publikum = P::kEigentuemer;
    if (m_publikum > 0)
        m_publikum = publikum;
    m_kategorien->clear();
    m_kategorien->addItems(P::kategorien(publikum));
    const auto treffer = m_kategorien->findItems(kategorie, Qt::MatchExactly);
    if (!kategorie.isEmpty() && !treffer.isEmpty())
        m_kategorien->setCurrentItem(treffer.first());
    else {
        m_kategorien->setCurrentRow(-1);
        m_kategorien->clearSelection();
    }
    m_bewBtn->setChecked(publikum == P::kBewohner);
    m_eigBtn->setChecked(publikum == P::kEigentuemer);
    m_fuellen = alt;
}

void TNWDlg::portalfelderFreigeben()
{
    const bool an = m_publizieren->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_portalname, m_eigBtn, m_bewBtn, m_kategorien, m_publikumLabel})
        w->setEnabled(an);
    m_personen->setVisible(!an);
    const bool beide = hausNr() > 0 && m_hausArt == 2;
    m_publikumLabel->setVisible(beide);
    m_eigBtn->setVisible(beide);
    m_bewBtn->setVisible(beide);
}

void TNWDlg::dokumentAnzeigen()
{
    const QString d = dokument();
    m_dokument->setText(d.isEmpty() ? QStringLiteral("[Noch kein Dokument zugeordnet]") : QFileInfo(d).fileName());
    m_entfernen->setEnabled(!d.isEmpty());
    m_vorschauBtn->setEnabled(!d.isEmpty());
}

void TNWDlg::dokumentSetzen(const QString& pfad)
{
    if (!m_ds.isEditing())
        m_ds.edit();
    m_ds.setValue(QStringLiteral("DOKUMENT"), pfad);
    m_ds.setValue(QStringLiteral("GEAENDERT"), QFileInfo(pfad).lastModified().date());
    dokumentAnzeigen();
    if (m_portalname->text().trimmed().isEmpty())
        m_portalname->setText(QFileInfo(pfad).fileName());
}

void TNWDlg::dokumentEntfernen()
{
    if (!m_ds.isEditing())
        m_ds.edit();
    m_ds.setValue(QStringLiteral("DOKUMENT"), QVariant());
    m_ds.setValue(QStringLiteral("GEAENDERT"), QVariant());
    if (m_publizieren->isChecked()) {
        m_fuellen = true;
        m_publizieren->setChecked(false);
        m_fuellen = false;
        m_publikum = 0;
        portalfelderFreigeben();
    }
    dokumentAnzeigen();
}

void TNWDlg::vorschau()
{
    const QString d = dokument();
    if (d.isEmpty()) {
        MsgDlg(QStringLiteral("Wählen Sie zuerst ein Dokument aus."), MsgKind::Information);
        return;
    }
    if (!QFileInfo::exists(d)) {
        MsgDlg(QStringLiteral("Das Dokument wurde verschoben oder entfernt. Wählen Sie ein neues Dokument aus."),
               MsgKind::Information);
        return;
    }
    if (!m_vorschau)
        m_vorschau = new TDocPreview(this);
    TDocPreview::fuerAufrufer(*m_vorschau, this, d);
}

bool TNWDlg::OKBtnClick()
{
    P::Eingabe e;
    e.ordnerSichtbar = m_ordnerZeigen;
    e.ordnerNr = m_ordnerZeigen ? m_ordner->currentData().toInt() : 0;
    e.veroeffentlichen = m_publizieren->isChecked();
    e.kategorie = m_kategorien->currentItem() && m_kategorien->currentItem()->isSelected() ? m_kategorien->currentItem()->text()
                                                                                          : QString();
    if (e.kategorie.isEmpty())
        e.kategorie = m_kategorie;
    e.dokument = dokument();
    e.onr = hausNr();
    e.knr = einheitKnr();
    e.publikum = m_publikum;
    e.portalname = m_portalname->text().trimmed();
    e.datum = m_datum->date();
    const P::Pruefung p = P::pruefen(e);
    if (p.portalnameLeeren)
        m_portalname->clear();
    if (!p.meldungen.isEmpty()) {
        for (const QString& m : p.meldungen)
            MsgDlg(m, p.fehlerArt ? MsgKind::Error : MsgKind::Information);
        QWidget* fokus = p.feld == u"Ordner"       ? static_cast<QWidget*>(m_ordner)
                         : p.feld == u"Kategorie"  ? static_cast<QWidget*>(m_kategorien)
                         : p.feld == u"Portalname" ? static_cast<QWidget*>(m_portalname)
                         : p.feld == u"Einheit"    ? static_cast<QWidget*>(m_einheit)
                                                   : static_cast<QWidget*>(m_datum);
        fokus->setFocus();
        return false;
    }
    if (e.veroeffentlichen)
        m_portalname->setText(e.portalname);
    if (!m_ds.isEditing())
        m_ds.edit();
    if (m_ordnerZeigen)
        m_ds.setValue(QStringLiteral("ARCHIV_TREE_NR"), e.ordnerNr);
    m_ds.setValue(QStringLiteral("DATUM"), e.datum);
    m_ds.setValue(QStringLiteral("WOTAG"), report::weekdayShort(e.datum));
    m_ds.setValue(QStringLiteral("ZEIT"), QTime(m_zeit->time().hour(), m_zeit->time().minute()));
    m_ds.setValue(QStringLiteral("BETREFF"), m_betreff->text());
    m_ds.setValue(QStringLiteral("BEMERKUNG"), m_bemerkung->toPlainText());
    if (e.onr <= 0) {
        m_ds.setValue(QStringLiteral("OBJEKT"), QVariant());
        m_ds.setValue(QStringLiteral("KNR"), QVariant());
    } else {
        m_ds.setValue(QStringLiteral("OBJEKT"), e.onr);
        m_ds.setValue(QStringLiteral("KNR"), zahlOderLeer(e.knr));
    }
    m_ds.setValue(QStringLiteral("LIEF"), zahlOderLeer(gewaehlt(m_kontakt)));
    m_ds.setValue(QStringLiteral("EIG"), zahlOderLeer(gewaehlt(m_eig)));
    m_ds.setValue(QStringLiteral("BEARBEITER"), m_bearbeiter->currentIndex() > 0 ? QVariant(m_bearbeiter->currentText()) : QVariant());
    P::Auswahl c;
    c.publikum = e.veroeffentlichen ? m_publikum : 0;
    c.kategorie = e.kategorie;
    c.portalname = e.portalname;
    c.onr = e.onr;
    c.knr = e.knr;
    c.dokument = e.dokument;
    P::markieren(m_ds, m_gespeichert, c, m_db, TVars::GetComputerName());
    try {
        if (!m_ds.postOrReport())
            return false;
    } catch (const DbError& fehler) {
        // The entries stay; the dialog stays open.
        MsgDlg(fehler.message(), MsgKind::Error);
        return false;
    }
    m_db.commitRetaining();
    accept();
    return true;
}

void TNWDlg::abbrechen()
{
    reject();
}

void TNWDlg::done(int r)
{
    // Whatever way the dialog closes, unsaved changes go and the transaction is kept.
    if (m_ds.isEditing())
        m_ds.cancel();
    m_db.commitRetaining();
    if (m_vorschau)
        m_vorschau->hide();
    QDialog::done(r);
}

void TNWDlg::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(focusWidget())
        && !qobject_cast<QPlainTextEdit*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

}
