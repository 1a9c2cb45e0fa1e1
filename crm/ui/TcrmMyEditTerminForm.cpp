#include "crm/ui/TcrmMyEditTerminForm.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/DbError.h"
#include "core/db/Dataset.h"
#include "crm/CrmVars.h"
#include "crm/TerminKalenderRegeln.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/TcrmVorgangEditForm.h"
#include "crm/ui/TerminSerieEditor.h"
#include "masterdata/ui/TAdresseAuswahlForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

const QString TcrmMyEditTerminForm::kMsgSerie =
    QStringLiteral("Klicken Sie auf den Schalter \"Serientyp\",  um die Art der Wiederholung zu bearbeiten.");

namespace {

const char* const kTerminAnzeigenAls[] = {"Frei", "Mit Vorbehalt", "Beschäftigt", "Abwesend"};

// The dialog's copy of the event: one row of the TERMINE_CRM columns, in memory.
Dataset& terminZeile(Database& db)
{
    auto* ds = new Dataset(db, QStringLiteral("TerminZeile"));
    // The store's columns and the two the rules before a post derive (category, series).
    ds->defineFields(TerminSpeicher::Spalten() << QStringLiteral("KATEGORIE_ID") << QStringLiteral("SERIE"));
    return *ds;
}

int zahlOder(const QVariant& v, int leer)
{
    return v.isNull() || !v.isValid() ? leer : v.toInt();
}

}

TcrmMyEditTerminForm::TcrmMyEditTerminForm(Tcrm_DM& dm, const TerminEreignis& ereignis, QWidget* parent)
    : CrmEintragEditor(dm, terminZeile(dm.database()), CrmVars::Termin, QStringLiteral("Termin"), parent)
{
    m_ds.setParent(this);
    setObjectName(QStringLiteral("TcrmMyEditTerminForm"));
    resize(760, 640);
    mindestGroesse(700, 600);
    TVarsMessages::LoadFormPos(objectName(), this);

    m_ds.open();
    m_ds.append();
    for (auto it = ereignis.werte.cbegin(); it != ereignis.werte.cend(); ++it)
        if (m_ds.hasField(it.key()))
            m_ds.setValue(it.key(), it.value());
    m_ds.post();

    // The label colours by their category (the category is the colour's index).
    m_kategorie->clear();
    for (const auto& k : crmVars().CRMKategorien)
        m_kategorie->addItem(k.BEZEICHNUNG, k.LabelIndex);
    m_kategorie->setCurrentIndex(-1);

    m_ort = new QLineEdit(this);
    m_ort->setObjectName(QStringLiteral("teLocation"));
    m_ort->setMaxLength(60);
    m_beginnDatum = new QDateEdit(this);
    m_beginnDatum->setObjectName(QStringLiteral("deStart"));
    m_beginnZeit = new QTimeEdit(this);
    m_beginnZeit->setObjectName(QStringLiteral("teStart"));
    m_endeDatum = new QDateEdit(this);
    m_endeDatum->setObjectName(QStringLiteral("deEnd"));
    m_endeZeit = new QTimeEdit(this);
    m_endeZeit->setObjectName(QStringLiteral("teEnd"));
    for (QDateEdit* d : {m_beginnDatum, m_endeDatum}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        connect(d, &QDateEdit::dateChanged, this, &CrmEintragEditor::geaendertSetzen);
    }
    for (QTimeEdit* z : {m_beginnZeit, m_endeZeit}) {
        z->setDisplayFormat(QStringLiteral("hh:mm"));
        connect(z, &QTimeEdit::timeChanged, this, &CrmEintragEditor::geaendertSetzen);
    }
    m_ganztaegig = new QCheckBox(QStringLiteral("Ganztägiger Termin"), this);
    m_ganztaegig->setObjectName(QStringLiteral("cbAllDayEvent"));
    m_anzeigenAls = new QComboBox(this);
    m_anzeigenAls->setObjectName(QStringLiteral("icbShowTimeAs"));
    for (const char* t : kTerminAnzeigenAls)
        m_anzeigenAls->addItem(QString::fromUtf8(t));
    m_serieHinweis = new QLabel(kMsgSerie, this);
    m_serieHinweis->setObjectName(QStringLiteral("lbRecurrencePattern"));
    m_serieHinweis->setWordWrap(true);
    m_kontakt = new QLineEdit(this);
    m_kontakt->setObjectName(QStringLiteral("cxTextEditKontakt"));
    m_kontakt->setMaxLength(100);
    m_kontaktAuswahl = new QPushButton(QStringLiteral("..."), this);
    m_kontaktAuswahl->setObjectName(QStringLiteral("cxButtonKontaktAuswahl"));
    m_kontaktAuswahl->setToolTip(QStringLiteral("Kontakt, Bewohner oder Eigentümer auswählen"));
    m_kontaktAuswahl->setFixedWidth(32);

    const auto rechts = [this](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    m_kopf->addWidget(rechts("Betreff:"), 0, 0);
    m_kopf->addWidget(m_betreff, 0, 1, 1, 5);
    m_kopf->addWidget(rechts("Ort:"), 1, 0);
    m_kopf->addWidget(m_ort, 1, 1, 1, 2);
    m_kopf->addWidget(rechts("Kategorie:"), 1, 3);
    m_kopf->addWidget(m_kategorie, 1, 4, 1, 2);
    m_kopf->addWidget(rechts("Beginnt:"), 2, 0);
    m_kopf->addWidget(m_beginnDatum, 2, 1);
    m_kopf->addWidget(m_beginnZeit, 2, 2);
    m_kopf->addWidget(m_ganztaegig, 2, 3, 1, 2);
    m_kopf->addWidget(rechts("Endet:"), 3, 0);
    m_kopf->addWidget(m_endeDatum, 3, 1);
    m_kopf->addWidget(m_endeZeit, 3, 2);
    m_kopf->addWidget(rechts("Anzeigen als:"), 3, 3);
    m_kopf->addWidget(m_anzeigenAls, 3, 4, 1, 2);
    m_kopf->addWidget(rechts("Serie:"), 4, 0);
    m_kopf->addWidget(m_serieHinweis, 4, 1, 1, 5);
    m_kopf->addWidget(rechts("Kontakt:"), 5, 0);
    m_kopf->addWidget(m_kontakt, 5, 1, 1, 2);
    m_kopf->addWidget(m_kontaktAuswahl, 5, 3);
    m_kopf->addWidget(rechts("Priorität:"), 6, 0);
    m_kopf->addWidget(m_prioritaet, 6, 1);
    m_erinnerungAn->setText(QStringLiteral(" Erinnerung:"));
    m_kopf->addWidget(m_erinnerungAn, 6, 3);
    m_kopf->addWidget(m_erinnerung, 6, 4, 1, 2);
    m_konflikt = new QLabel(TerminKalenderRegeln::kMsgKonflikt, this);
    m_konflikt->setObjectName(QStringLiteral("lbConflictInfo"));
    m_konflikt->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    m_konflikt->hide();
    m_kopf->addWidget(m_konflikt, 7, 1, 1, 5);

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(m_notiz, 3);
    auto* staff = new QVBoxLayout;
    staff->addWidget(m_zustaendig);
    staff->addWidget(m_mitarbeiter);
    mitte->addLayout(staff, 1);
    m_haupt->addLayout(mitte, 1);
    zuordnungBauen({QStringLiteral("Den Anruf einem Vorgang oder Objekt zuordnen"), true, {QStringLiteral("ONR")}, true});
    m_zuordnungCaption->setObjectName(QStringLiteral("cxLabelOVCaption"));
    m_zuordnen->setObjectName(QStringLiteral("cxButtonVAusw"));
    m_telefon->setObjectName(QStringLiteral("cxComboBoxTelVO"));
    m_anrufen->setObjectName(QStringLiteral("cxButtonAnrufenVO"));
    m_email->setObjectName(QStringLiteral("cxComboBoxEMailVO"));
    m_mailen->setObjectName(QStringLiteral("cxButtonEMailVO"));
    m_brief->setText(QStringLiteral("Textverarbeitung starten"));
    m_stammdaten->setText(QStringLiteral("Stammdaten bearbeiten"));
    knoepfeBauen();
    m_serientyp = new QPushButton(QStringLiteral("Serientyp"), this);
    m_serientyp->setObjectName(QStringLiteral("dxBarButtonRecurrence"));
    m_hilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    m_hilfe->setObjectName(QStringLiteral("dxBarLargeButtonHilfe"));
    m_knopfZeile->addWidget(m_serientyp);
    m_knopfZeile->addWidget(m_hilfe);
    m_speichern->setObjectName(QStringLiteral("dxBarLargeButtonOK"));
    m_speichern->setText(QStringLiteral("Speichern"));
    m_abbruchKnopf->setObjectName(QStringLiteral("dxBarLargeButtonAbbruch"));
    m_abbruchKnopf->setText(QStringLiteral("Abbruch"));
    m_abbruchKnopf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));

    connect(m_kontaktAuswahl, &QPushButton::clicked, this, &TcrmMyEditTerminForm::cxButtonKontaktAuswahlClick);
    connect(m_serientyp, &QPushButton::clicked, this, &TcrmMyEditTerminForm::btnRecurrenceClick);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(535); });
    connect(m_ganztaegig, &QCheckBox::clicked, this, [this] {
        ganztaegigUmschalten();
        geaendertSetzen();
    });
    connect(m_mitarbeiter, &QListWidget::itemChanged, this, [this] {
        if (m_bereit) {
            m_mitarbeiterGeaendert = true;
            geaendertSetzen();
        }
    });
    for (QLineEdit* e : {m_ort, m_kontakt})
        connect(e, &QLineEdit::textEdited, this, &CrmEintragEditor::geaendertSetzen);
    for (QComboBox* c : {m_anzeigenAls, m_erinnerung})
        connect(c, &QComboBox::activated, this, &CrmEintragEditor::geaendertSetzen);
    // The conflict warning follows the times and "Anzeigen als".
    for (QDateEdit* d : {m_beginnDatum, m_endeDatum})
        connect(d, &QDateEdit::dateChanged, this, &TcrmMyEditTerminForm::konfliktPruefen);
    for (QTimeEdit* z : {m_beginnZeit, m_endeZeit})
        connect(z, &QTimeEdit::timeChanged, this, &TcrmMyEditTerminForm::konfliktPruefen);
    connect(m_ganztaegig, &QCheckBox::clicked, this, &TcrmMyEditTerminForm::konfliktPruefen);
    connect(m_anzeigenAls, &QComboBox::activated, this, &TcrmMyEditTerminForm::konfliktPruefen);
    for (QCheckBox* c : {m_erinnerungAn, m_erledigt})
        connect(c, &QCheckBox::clicked, this, &CrmEintragEditor::geaendertSetzen);
}

TcrmMyEditTerminForm::~TcrmMyEditTerminForm() = default;

void TcrmMyEditTerminForm::showEvent(QShowEvent* e)
{
    CrmEintragEditor::showEvent(e);
    if (m_bereit)
        return;
    oeffnen();
    konfliktPruefen();
    m_betreff->setFocus();
}

void TcrmMyEditTerminForm::konfliktPruefen()
{
    if (!m_bereit)
        return;
    KalenderTermin t;
    t.nr = std::max(0, zahlOder(m_ds.value(QStringLiteral("NR")), 0));
    t.beginn = beginn();
    t.ende = ende();
    t.anzeigenAls = m_anzeigenAls->currentIndex();
    t.serie = m_ds.value(QStringLiteral("RECURRENCEINFO")).toString();
    m_konflikt->setVisible(!TerminSpeicher(m_dm).konflikte(t, m_serienNr, m_vorkommen).isEmpty());
}

QString TcrmMyEditTerminForm::loeschFrage() const
{
    // A changed appointment is deleted only after asking; an unchanged one at once.
    return geaendert() ? CrmEintragRegeln::kMsgTerminLoeschen : QString();
}

void TcrmMyEditTerminForm::zeigenEigene()
{
    // An opened occurrence carries the series' staff and creation.
    const bool neu = zahlOder(m_ds.value(QStringLiteral("NR")), -1) == -1 && m_serienNr == 0;
    // A new appointment while the case editor is open belongs to that case and is
    // a template when the case is one.
    if (neu) {
        bearbeiten();
        if (crmVars().VorgangEditOffen)
            m_ds.setValue(QStringLiteral("VORGANG_ID"), TcrmVorgangEditForm::OffeneVorgangID);
        m_ds.setValue(QStringLiteral("ISVORLAGE"), crmVars().VorgangEditOffen && TcrmVorgangEditForm::OffeneVorlage ? 1 : 0);
    }
    m_vorlage = zahlOder(m_ds.value(QStringLiteral("ISVORLAGE")), 0) == 1;
    if (neu) {
        for (int i = 0; i < m_mitarbeiter->count(); ++i)
            m_mitarbeiter->item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
        m_ds.setValue(QStringLiteral("ERFASST"), CrmEintragRegeln::Jetzt());
        m_ds.setValue(QStringLiteral("ERFASST_ID"), Vars->AktMitarbeiterID);
    }
    const QVariant farbe = m_ds.value(QStringLiteral("LABELCOLOR"));
    m_kategorie->setCurrentIndex(farbe.isNull() ? -1 : m_kategorie->findData(Tcrm_DM::LabelIndex(farbe.toInt())));
    if (m_ds.isNull(QStringLiteral("PRIORITAET")))
        m_prioritaet->setCurrentIndex(0);
    m_erinnerungAn->setChecked(!m_ds.isNull(QStringLiteral("ERINNERUNG")));
    m_ort->setText(m_ds.value(QStringLiteral("ORT")).toString());
    m_kontakt->setText(m_ds.value(QStringLiteral("KONTAKT")).toString());
    const int state = zahlOder(m_ds.value(QStringLiteral("STATE")), 2);
    m_anzeigenAls->setCurrentIndex(state >= 0 && state < 4 ? state : 2);
    const QDateTime b = m_ds.value(QStringLiteral("BEGINNT_AM")).toDateTime();
    const QDateTime e = m_ds.value(QStringLiteral("ENDET_AM")).toDateTime();
    // A whole day runs from midnight to midnight.
    const bool ganz = b.isValid() && e.isValid() && b.time() == QTime(0, 0) && e.time() == QTime(0, 0) && e.date() > b.date();
    m_ganztaegig->setChecked(ganz);
    m_beginnDatum->setDate(b.date());
    m_beginnZeit->setTime(b.time());
    m_endeDatum->setDate(ganz ? e.date().addDays(-1) : e.date());
    m_endeZeit->setTime(e.time());
    ganztaegigUmschalten();
    m_serieHinweis->setText(kMsgSerie);
}

void TcrmMyEditTerminForm::bearbeiten()
{
    if (!m_ds.isEditing())
        m_ds.edit();
}

void TcrmMyEditTerminForm::ganztaegigUmschalten()
{
    m_beginnZeit->setVisible(!m_ganztaegig->isChecked());
    m_endeZeit->setVisible(!m_ganztaegig->isChecked());
}

QDateTime TcrmMyEditTerminForm::beginn() const
{
    return QDateTime(m_beginnDatum->date(), m_ganztaegig->isChecked() ? QTime(0, 0) : m_beginnZeit->time());
}

QDateTime TcrmMyEditTerminForm::ende() const
{
    if (m_ganztaegig->isChecked())
        return QDateTime(m_endeDatum->date().addDays(1), QTime(0, 0));
    return QDateTime(m_endeDatum->date(), m_endeZeit->time());
}

CrmEintragRegeln::Eingabe TcrmMyEditTerminForm::eingabe() const
{
    CrmEintragRegeln::Eingabe e;
    e.art = CrmVars::Termin;
    e.betreff = m_betreff->text();
    e.erinnerungAn = m_erinnerungAn->isChecked();
    e.erinnerungGespeichert = false;
    e.erinnerungIn = m_erinnerung->currentIndex();
    e.endet = true;
    e.start = beginn();
    e.ende = ende();
    return e;
}

QDateTime TcrmMyEditTerminForm::faellig() const
{
    return beginn();
}

void TcrmMyEditTerminForm::fokusAuf(CrmEintragRegeln::Feld feld)
{
    if (feld == CrmEintragRegeln::Feld::Ende)
        m_endeDatum->setFocus();
    else
        CrmEintragEditor::fokusAuf(feld);
}

void TcrmMyEditTerminForm::schreibenEigene()
{
    m_ds.setValue(QStringLiteral("ORT"), m_ort->text());
    m_ds.setValue(QStringLiteral("BEGINNT_AM"), beginn());
    m_ds.setValue(QStringLiteral("ENDET_AM"), ende());
    m_ds.setValue(QStringLiteral("STATE"), m_anzeigenAls->currentIndex());
    if (m_kategorie->currentIndex() >= 0) {
        const int i = m_kategorie->currentData().toInt();
        if (i >= 0 && i < Tcrm_DM::kAnzahlLabel)
            m_ds.setValue(QStringLiteral("LABELCOLOR"), Tcrm_DM::LabelFarben()[size_t(i)]);
    }
    m_ds.setValue(QStringLiteral("KONTAKT"), m_kontakt->text());
    m_ds.setValue(QStringLiteral("STATUS"), m_erledigt->isChecked() ? CrmVars::kErledigt : 0);
    // The event carries "no case" as NULL.
    if (zahlOder(m_ds.value(QStringLiteral("VORGANG_ID")), -1) == -1)
        m_ds.setValue(QStringLiteral("VORGANG_ID"), QVariant());
    if (zahlOder(m_ds.value(QStringLiteral("NR")), -1) != -1 || m_serienNr > 0) {
        m_ds.setValue(QStringLiteral("ZULETZT"), CrmEintragRegeln::Jetzt());
        m_ds.setValue(QStringLiteral("ZULETZT_ID"), Vars->AktMitarbeiterID);
    }
}

void TcrmMyEditTerminForm::ShowZuordnung()
{
    zuordnungZeigen({QStringLiteral("Betrifft Vorgang oder Objekt:"), QStringLiteral("Betrifft Vorgang:"),
                     QStringLiteral("background: #2e8b2e; color: white;"), QStringLiteral("background: #1f5fbf; color: white;"), false});
    m_mitarbeiter->setVisible(!m_vorlage);
    m_zustaendig->setVisible(!m_vorlage);
}

void TcrmMyEditTerminForm::cxButtonKontaktAuswahlClick()
{
    TAdresseAuswahlForm picker(m_dm.database(), this);
    picker.Modus = 2;
    picker.LiefKNR = zahlOder(m_ds.value(QStringLiteral("KKNR")), 0);
    picker.ONR = zahlOder(m_ds.value(QStringLiteral("ONR")), 0);
    picker.BewKNR = zahlOder(m_ds.value(QStringLiteral("BKNR")), 0);
    picker.EigKNR = zahlOder(m_ds.value(QStringLiteral("EKNR")), 0);
    if (picker.exec() != QDialog::Accepted)
        return;
    bearbeiten();
    m_ds.setValue(QStringLiteral("KKNR"), -1);
    m_ds.setValue(QStringLiteral("ONR"), 0);
    m_ds.setValue(QStringLiteral("BKNR"), -1);
    m_ds.setValue(QStringLiteral("EKNR"), -1);
    if (!picker.Name.isEmpty())
        m_kontakt->setText(picker.Name.left(100));
    if (picker.LiefKNR >= 1) {
        m_ds.setValue(QStringLiteral("KKNR"), picker.LiefKNR);
    } else {
        m_ds.setValue(QStringLiteral("ONR"), picker.ONR);
        if (picker.BewKNR >= 1)
            m_ds.setValue(QStringLiteral("BKNR"), picker.BewKNR);
        else
            m_ds.setValue(QStringLiteral("EKNR"), picker.EigKNR);
    }
    geaendertSetzen();
}

void TcrmMyEditTerminForm::btnRecurrenceClick()
{
    TerminSerieEditor serie(m_ds.value(QStringLiteral("RECURRENCEINFO")).toString(), beginn(), ende(), this);
    if (serie.exec() == QDialog::Accepted) {
        bearbeiten();
        const QString regel = serie.regel();
        if (serie.entfernt()) {
            m_ds.setValue(QStringLiteral("RECURRENCEINFO"), QVariant());
            m_ds.setValue(QStringLiteral("EVENTTYPE"), 0);
        } else if (!regel.isEmpty()) {
            m_ds.setValue(QStringLiteral("RECURRENCEINFO"), regel);
            m_ds.setValue(QStringLiteral("EVENTTYPE"), 1);
        }
        m_beginnDatum->setDate(serie.beginn().date());
        m_beginnZeit->setTime(serie.beginn().time());
        m_endeDatum->setDate(serie.ende().date());
        m_endeZeit->setTime(serie.ende().time());
        geaendertSetzen();
        konfliktPruefen();
    }
    m_serieHinweis->setText(kMsgSerie);
}

TerminEreignis TcrmMyEditTerminForm::ereignis() const
{
    TerminEreignis e;
    for (const QString& f : m_ds.fieldNames())
        e.setWert(f, m_ds.value(f));
    return e;
}

int TcrmMyEditTerminForm::ausfuehren(TcrmMyEditTerminForm& f, TerminEreignis& e)
{
    TerminSpeicher speicher(*crm_DM);
    const bool neuerTermin = e.nr() <= 0;
    int nr = -1;
    // A failed write (a lock, a row deleted meanwhile) shows why and opens the
    // dialog again with what was typed.
    for (;;) {
        if (f.exec() != QDialog::Accepted)
            return -1;
        try {
            if (f.m_ds.isEditing())
                f.m_ds.post();
            if (f.loeschenGewaehlt()) {
                if (f.m_serienNr > 0)
                    speicher.vorkommenLoeschen(f.m_serienNr, f.m_vorkommen);
                else if (e.nr() > 0)
                    speicher.loeschen(e.nr());
                return -1;
            }
            TerminEreignis neu = f.ereignis();
            // Only what the dialog changed goes back; the rest stays as loaded.
            for (auto it = neu.werte.cbegin(); it != neu.werte.cend(); ++it)
                e.setWert(it.key(), it.value());
            nr = f.m_serienNr > 0 ? speicher.vorkommenAbloesen(f.m_serienNr, f.m_vorkommen, e) : speicher.speichern(e);
            break;
        } catch (const DbError& err) {
            MsgDlg(err.message(), MsgKind::Error);
        }
    }
    if (neuerTermin || f.mitarbeiterGeaendert()) {
        // The staff ticks are remembered for the next appointment (one "J"/"N" each).
        QStringList& auswahl = crmVars().MitarbeiterTerminAuswahl;
        for (int i = 0; i < auswahl.size() && i < f.m_mitarbeiter->count(); ++i)
            auswahl[i] = f.m_mitarbeiter->item(i)->checkState() == Qt::Checked ? QStringLiteral("J") : QStringLiteral("N");
    }
    return nr;
}

int TcrmMyEditTerminForm::NeuerTermin(const QString& betreff, const QString& notiz, const QString& kontakt, int vorgangId,
                                      int onr, int enr, int bknr, int eknr, int kknr, QWidget* parent,
                                      const QDateTime& beginnVorgabe)
{
    TerminEreignis e = TerminSpeicher::neu();
    if (!notiz.isEmpty())
        e.setWert(QStringLiteral("NOTIZ"), notiz);
    if (!betreff.isEmpty())
        e.setWert(QStringLiteral("BETREFF"), betreff);
    const std::pair<const char*, int> felder[] = {{"VORGANG_ID", vorgangId}, {"ONR", onr},   {"ENR", enr},
                                                  {"BKNR", bknr},            {"EKNR", eknr}, {"KKNR", kknr}};
    for (const auto& [spalte, wert] : felder)
        if (wert != -1)
            e.setWert(QString::fromLatin1(spalte), wert);
    if (!kontakt.isEmpty())
        e.setWert(QStringLiteral("KONTAKT"), kontakt);
    // A new event begins at the next half hour and lasts half an hour.
    const QDateTime beginn = beginnVorgabe.isValid() ? beginnVorgabe : CrmVars::DateTimeOf(CrmEintragRegeln::Jetzt());
    e.setWert(QStringLiteral("BEGINNT_AM"), beginn);
    e.setWert(QStringLiteral("ENDET_AM"), beginn.addSecs(30 * 60));
    e.setWert(QStringLiteral("STATE"), 2);
    e.setWert(QStringLiteral("EVENTTYPE"), 0);
    TcrmMyEditTerminForm f(*crm_DM, e, parent);
    f.m_loeschenKnopf->hide();
    return ausfuehren(f, e);
}

bool TcrmMyEditTerminForm::EditTermin(int nr, QWidget* parent)
{
    TerminSpeicher speicher(*crm_DM);
    std::optional<TerminEreignis> e = speicher.laden(nr);
    if (!e) {
        MsgDlg(Tcrm_DM::kMsgGeloescht, MsgKind::Information);
        return false;
    }
    TcrmMyEditTerminForm f(*crm_DM, *e, parent);
    const int r = ausfuehren(f, *e);
    return r != -1 || f.loeschenGewaehlt();
}

bool TcrmMyEditTerminForm::VorkommenBearbeiten(int nr, const QDateTime& vorkommen, QWidget* parent)
{
    TerminSpeicher speicher(*crm_DM);
    std::optional<TerminEreignis> serie = speicher.laden(nr);
    if (!serie) {
        MsgDlg(Tcrm_DM::kMsgGeloescht, MsgKind::Information);
        return false;
    }
    TerminEreignis e = TerminSpeicher::alsEinzeltermin(*serie, vorkommen);
    TcrmMyEditTerminForm f(*crm_DM, e, parent);
    f.m_serienNr = nr;
    f.m_vorkommen = vorkommen;
    // The occurrence is no series of its own.
    f.m_serientyp->setEnabled(false);
    const int r = ausfuehren(f, e);
    return r != -1 || f.loeschenGewaehlt();
}

}
