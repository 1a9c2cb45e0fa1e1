#include "crm/ui/CrmEintragEditor.h"
#include "crm/ui/TcrmEinstellungenForm.h"
#include "crm/ui/CrmListenAktionen.h"

#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/TVarsRoutines.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "crm/CrmListenBefehle.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/MitarbeiterCheckliste.h"
#include "crm/ui/TcrmEMailDatenDlg.h"
#include "crm/ui/TcrmVorgangAuswahlForm.h"
#include "crm/ui/TcrmVorgangEditForm.h"
#include "masterdata/ui/TAdresseAuswahlForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

QStringList erinnerungsZeiten()
{
    QStringList l{QStringLiteral("5 Minuten"), QStringLiteral("10 Minuten"), QStringLiteral("15 Minuten"),
                  QStringLiteral("30 Minuten"), QStringLiteral("1 Stunde")};
    for (int h = 2; h <= 12; ++h)
        l << QStringLiteral("%1 Stunden").arg(h);
    l << QStringLiteral("1 Tag");
    for (int d = 2; d <= 6; ++d)
        l << QStringLiteral("%1 Tage").arg(d);
    l << QStringLiteral("1 Woche") << QStringLiteral("2 Wochen");
    return l;
}

QStringList statusTexte()
{
    return {QStringLiteral("Nicht begonnen"), QStringLiteral("in Bearbeitung"), QStringLiteral("Warten auf Antwort"),
            QStringLiteral("Zurückgestellt"), QStringLiteral("Erledigt")};
}

CrmEintragEditor::CrmEintragEditor(Tcrm_DM& dm, Dataset& ds, int art, const QString& titel, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_ds(ds)
    , m_art(art)
{
    setWindowTitle(titel);
    m_haupt = new QVBoxLayout(this);
    m_kopf = new QGridLayout;
    m_haupt->addLayout(m_kopf);

    m_betreff = new QLineEdit(this);
    m_betreff->setObjectName(QStringLiteral("cxDBTextEditBetreff"));
    m_betreff->setMaxLength(255);
    connect(m_betreff, &QLineEdit::textEdited, this, &CrmEintragEditor::geaendertSetzen);

    m_kategorie = new QComboBox(this);
    m_kategorie->setObjectName(QStringLiteral("cxImageComboBoxKategorie"));
    for (const auto& k : crmVars().CRMKategorien)
        m_kategorie->addItem(k.BEZEICHNUNG, k.ID);
    m_kategorie->setCurrentIndex(-1);
    connect(m_kategorie, &QComboBox::activated, this, &CrmEintragEditor::geaendertSetzen);

    m_prioritaet = new QComboBox(this);
    m_prioritaet->setObjectName(QStringLiteral("cxComboBoxPrioritaet"));
    m_prioritaet->addItems({QStringLiteral("Normal"), QStringLiteral("Hoch")});
    connect(m_prioritaet, &QComboBox::activated, this, &CrmEintragEditor::geaendertSetzen);

    m_erinnerungAn = new QCheckBox(QStringLiteral("Erinnerung:"), this);
    m_erinnerungAn->setObjectName(QStringLiteral("cxCheckBoxErinnerung"));
    m_erinnerung = new QComboBox(this);
    m_erinnerung->setObjectName(QStringLiteral("cxComboBoxErinnerung"));
    m_erinnerung->addItems(erinnerungsZeiten());
    m_erinnerung->setCurrentIndex(-1);

    m_erledigt = new QCheckBox(QStringLiteral("Erledigt:"), this);
    m_erledigt->setObjectName(QStringLiteral("dxBarEditItemErledigt"));
    m_erledigt->setLayoutDirection(Qt::RightToLeft);

    m_notiz = new QPlainTextEdit(this);
    m_notiz->setObjectName(QStringLiteral("cxDBMemoNotiz"));
    connect(m_notiz, &QPlainTextEdit::textChanged, this, &CrmEintragEditor::geaendertSetzen);

    m_mitarbeiter = new QListWidget(this);
    m_mitarbeiter->setObjectName(QStringLiteral("cxCheckListBoxMitarbeiter"));
    MitarbeiterCheckliste::fuellen(*m_mitarbeiter);
    m_zustaendig = new QLabel(QStringLiteral("Zuständig:"), this);

    m_statusBar = new QLabel(this);
    m_statusBar->setObjectName(QStringLiteral("dxStatusBar"));
}

void CrmEintragEditor::nichtVerfuegbar(const QString& was)
{
    MsgDlg(funktionNichtVerfuegbarText(was), MsgKind::Information);
}

void CrmEintragEditor::mindestGroesse(int breite, int hoehe)
{
    if (const QScreen* bild = screen()) {
        const QSize frei = bild->availableSize();
        breite = std::min(breite, frei.width() - 40);
        hoehe = std::min(hoehe, frei.height() - 60);
    }
    setMinimumSize(breite, hoehe);
    setMaximumSize(5000, 5000);
}

void CrmEintragEditor::done(int r)
{
    TVarsMessages::SaveFormPos(objectName(), this);
    QDialog::done(r);
}

CrmEintragEditor::~CrmEintragEditor() = default;

void CrmEintragEditor::zuordnungBauen(const Verknuepfung& v)
{
    const QString zuordnenHint = v.zuordnenHinweis;
    auto* box = new QWidget(this);
    auto* l = new QGridLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    m_zuordnungCaption = new QLabel(box);
    m_zuordnungCaption->setObjectName(QStringLiteral("cxLabelZuordnung"));
    m_badge = new QLabel(box);
    m_badge->setObjectName(QStringLiteral("cxLabelVorgangID"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setMinimumWidth(60);
    m_badge->setAutoFillBackground(true);
    m_zuordnungInfo = new QLabel(box);
    m_zuordnungInfo->setObjectName(QStringLiteral("cxLabelOV"));
    m_zuordnungInfo->setWordWrap(true);
    m_zuordnen = new QToolButton(box);
    m_zuordnen->setObjectName(QStringLiteral("cxButtonOAusw"));
    m_zuordnen->setText(QStringLiteral("Zuordnen"));
    m_zuordnen->setToolTip(zuordnenHint);
    m_zuordnen->setPopupMode(QToolButton::InstantPopup);
    m_aufheben = new QPushButton(QStringLiteral("Zuordnung aufheben"), box);
    m_aufheben->setObjectName(QStringLiteral("cxButtonOVAufheben"));
    m_bewEig = new QPushButton(QStringLiteral("Bew."), box);
    m_bewEig->setObjectName(QStringLiteral("cxButtonBewEig"));
    m_telefon = new QComboBox(box);
    m_telefon->setObjectName(QStringLiteral("cxComboBoxTel"));
    m_anrufen = new QPushButton(QStringLiteral("Anrufen"), box);
    m_anrufen->setObjectName(QStringLiteral("cxButtonAnrufen"));
    m_email = new QComboBox(box);
    m_email->setObjectName(QStringLiteral("cxComboBoxEMail"));
    m_mailen = new QPushButton(QStringLiteral("E-Mail schreiben"), box);
    m_mailen->setObjectName(QStringLiteral("cxButtonEMail"));
    l->addWidget(m_zuordnungCaption, 0, 0, 1, 2);
    l->addWidget(m_badge, 1, 0);
    l->addWidget(m_zuordnungInfo, 1, 1, 1, 3);
    l->addWidget(m_zuordnen, 0, 2);
    l->addWidget(m_aufheben, 0, 3);
    l->addWidget(m_bewEig, 2, 0);
    l->addWidget(m_telefon, 2, 1);
    l->addWidget(m_anrufen, 2, 2);
    l->addWidget(m_email, 3, 1);
    l->addWidget(m_mailen, 3, 2);
    m_haupt->addWidget(box);

    connect(m_bewEig, &QPushButton::clicked, this, &CrmEintragEditor::personUmschalten);
    connect(m_anrufen, &QPushButton::clicked, this, [this] {
        if (!m_bereit)
            return;
        const TOBEInfo& i = m_dm.OBEInfoEintrag;
        Vars->DialOrOpen(m_telefon->currentText(), i.IstBewohner ? i.BewName : i.EigName);
    });
    m_brief = new QPushButton(QStringLiteral("Brief"), box);
    m_brief->setObjectName(QStringLiteral("cxButtonBriefVO"));
    m_brief->setToolTip(QStringLiteral("Textverarbeitung starten"));
    m_stammdaten = new QPushButton(QStringLiteral("Stammdaten"), box);
    m_stammdaten->setObjectName(QStringLiteral("cxButtonOEBEdit"));
    m_stammdaten->setToolTip(QStringLiteral("Stammdaten bearbeiten"));
    l->addWidget(m_brief, 2, 3);
    l->addWidget(m_stammdaten, 3, 3);
    connect(m_mailen, &QPushButton::clicked, this, [this] {
        if (m_bereit)
            TcrmEMailDatenDlg::MailTo(mailBetreffKnopf(), {}, m_email->currentText());
    });
    m_telefon->installEventFilter(this);
    m_email->installEventFilter(this);
    connect(m_brief, &QPushButton::clicked, this, [this] { briefStarten(false); });
    // The master data of the person the link area shows: the tenant, else the
    // owner of the unit (the landlord of a rented house).
    connect(m_stammdaten, &QPushButton::clicked, this, [this] {
        if (!m_bereit)
            return;
        const TOBEInfo i = m_dm.OBEInfoEintrag;
        if (i.IstBewohner)
            CrmListenAktionen::OpenTenantEditor(nullptr, i.ONR, i.BKNR);
        else
            CrmListenAktionen::OpenOwnerEditor(nullptr, i.EigNr, i.ONR, i.ObjektArt == 0 || i.EKNR <= 0 ? -1 : i.EKNR);
    });

    if (v.mitVorgang) {
        auto* menu = new QMenu(m_zuordnen);
        menu->addAction(QStringLiteral("Zu einem Vorgang zuordnen"), this, [this] { vorgangZuordnen(); });
        menu->addAction(QStringLiteral("Zu einem Objekt zuordnen"), this, [this] { objektZuordnen(); });
        m_zuordnen->setMenu(menu);
    } else {
        m_zuordnen->setText(zuordnenHint);
        m_zuordnen->setPopupMode(QToolButton::DelayedPopup);
        connect(m_zuordnen, &QToolButton::clicked, this, [this] { objektZuordnen(); });
    }
    connect(m_aufheben, &QPushButton::clicked, this, [this, v] {
        if (!m_ds.isEditing())
            m_ds.edit();
        if (v.mitVorgang)
            m_ds.setValue(QStringLiteral("VORGANG_ID"), -1);
        for (const QString& f : v.aufheben)
            m_ds.setValue(f, 0);
        if (v.aufhebenAendert)
            geaendertSetzen();
        ShowZuordnung();
    });
}

void CrmEintragEditor::zuordnungZeigen(const ZuordnungTexte& t)
{
    const auto zahl = [this](const char* f, int leer) {
        const QString feld = QString::fromLatin1(f);
        const QVariant v = m_ds.hasField(feld) ? m_ds.value(feld) : QVariant();
        return v.isNull() || !v.isValid() ? leer : v.toInt();
    };
    const int vid = zahl("VORGANG_ID", -1);
    const int onr = zahl("ONR", 0);
    TOBEInfo& info = m_dm.OBEInfoEintrag;
    if (vid == -1 && onr > 0) {
        m_objText = m_dm.LoadOBEInfo(onr, zahl("ENR", -1), info, -1, zahl("EKNR", 0), zahl("BKNR", 0));
        zuordnungAnzeigen(QStringLiteral("Betrifft Objekt:"), QStringLiteral("%1").arg(onr, 3, 10, QLatin1Char('0')), true);
        m_badge->setStyleSheet(t.hausStil);
    } else if (vid == -1) {
        info.clear();
        m_objText.clear();
        zuordnungAnzeigen(t.ohne, QString(), false);
    } else {
        m_objText = m_dm.LoadOBEInfo(-1, -1, info, vid, -1, -1);
        if (t.hausVomVorgang && crmVars().VorgangEditOffen && m_ds.isEditing())
            m_ds.setValue(QStringLiteral("ONR"), info.ONR);
        zuordnungAnzeigen(t.vorgang, m_vorlage ? QStringLiteral("Vorlage") : QStringLiteral("%1").arg(vid, 5, 10, QLatin1Char('0')), !m_vorlage);
        m_badge->setStyleSheet(t.vorgangStil);
    }
}

void CrmEintragEditor::notizUndMitarbeiterBauen()
{
    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Notizen:"), this));
    links->addWidget(m_notiz, 1);
    mitte->addLayout(links, 3);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_zustaendig);
    rechts->addWidget(m_mitarbeiter);
    mitte->addLayout(rechts, 1);
    m_haupt->addLayout(mitte, 1);
}

void CrmEintragEditor::zeitfelderBauen(const Zeitfelder& z)
{
    m_zeitfelder = z;
    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("cxComboBoxStatus"));
    m_status->addItems(statusTexte());
    const auto datum = [this](const QString& name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(name);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    const auto zeit = [this](const QString& name) {
        auto* t = new QTimeEdit(this);
        t->setObjectName(name);
        t->setDisplayFormat(QStringLiteral("hh:mm"));
        return t;
    };
    m_startDatum = datum(z.startDatum);
    m_startZeit = zeit(z.startZeit);
    m_endet = new QCheckBox(QStringLiteral(" Endet am"), this);
    m_endet->setObjectName(QStringLiteral("cxDBCheckBoxEndet"));
    m_endDatum = datum(z.endDatum);
    m_endZeit = zeit(z.endZeit);

    m_kopf->addWidget(new QLabel(QStringLiteral("Beginnt am:"), this), 1, 0);
    m_kopf->addWidget(m_startDatum, 1, 1);
    m_kopf->addWidget(m_startZeit, 1, 2);
    m_kopf->addWidget(new QLabel(QStringLiteral("Status:"), this), 1, 3);
    m_kopf->addWidget(m_status, 1, 4);
    m_kopf->addWidget(m_endet, 2, 0);
    m_kopf->addWidget(m_endDatum, 2, 1);
    m_kopf->addWidget(m_endZeit, 2, 2);
    m_kopf->addWidget(new QLabel(QStringLiteral("Priorität:"), this), 2, 3);
    m_kopf->addWidget(m_prioritaet, 2, 4);
    m_kopf->addWidget(m_erinnerungAn, 3, 0);
    m_kopf->addWidget(m_erinnerung, 3, 1, 1, 2);
    m_kopf->addWidget(new QLabel(QStringLiteral("Kategorie:"), this), 3, 3);
    m_kopf->addWidget(m_kategorie, 3, 4);

    connect(m_status, &QComboBox::activated, this, &CrmEintragEditor::statusGewaehlt);
    connect(m_erledigt, &QCheckBox::clicked, this, &CrmEintragEditor::erledigtGeklickt);
    connect(m_endet, &QCheckBox::clicked, this, &CrmEintragEditor::endetGeklickt);
    connect(m_startDatum, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!m_bereit)
            return;
        m_geaendert = true;
        if (d > m_endDatum->date())
            m_endDatum->setDate(d);
    });
    for (QDateTimeEdit* w : {static_cast<QDateTimeEdit*>(m_endDatum), static_cast<QDateTimeEdit*>(m_startZeit),
                             static_cast<QDateTimeEdit*>(m_endZeit)})
        connect(w, &QDateTimeEdit::dateTimeChanged, this, &CrmEintragEditor::geaendertSetzen);
}

void CrmEintragEditor::zeitfelderZeigen()
{
    const QVariant st = m_ds.value(QStringLiteral("STATUS"));
    m_status->setCurrentIndex(st.isNull() ? -1 : st.toInt());
    const QDateTime start = m_ds.value(m_zeitfelder.start).toDateTime();
    const QDateTime ende = m_ds.value(m_zeitfelder.ende).toDateTime();
    m_startDatum->setDate(start.date());
    m_startZeit->setTime(start.time());
    m_endDatum->setDate(ende.date());
    m_endZeit->setTime(ende.time());
    const bool endet = m_ds.value(QStringLiteral("ENDET")).toString() == QStringLiteral("J");
    m_endet->setChecked(endet);
    endetGeklickt(endet);
}

void CrmEintragEditor::zeitfelderSchreiben()
{
    const QDateTime start(m_startDatum->date(), QTime(m_startZeit->time().hour(), m_startZeit->time().minute()));
    const QDateTime ende(m_endDatum->date(), QTime(m_endZeit->time().hour(), m_endZeit->time().minute()));
    m_ds.setValue(m_zeitfelder.start, start);
    m_ds.setValue(QStringLiteral("ENDET"), m_endet->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    m_ds.setValue(m_zeitfelder.ende, m_endet->isChecked() ? ende : start);
    m_ds.setValue(QStringLiteral("STATUS"), m_status->currentIndex());
}

void CrmEintragEditor::statusGewaehlt(int i)
{
    geaendertSetzen();
    m_erledigt->setChecked(i == CrmVars::kErledigt);
}

void CrmEintragEditor::erledigtGeklickt(bool an)
{
    if (an)
        m_status->setCurrentIndex(CrmVars::kErledigt);
    else if (m_status->currentIndex() == CrmVars::kErledigt)
        m_status->setCurrentIndex(0);
    geaendertSetzen();
}

void CrmEintragEditor::endetGeklickt(bool an)
{
    m_endDatum->setVisible(an);
    m_endZeit->setVisible(an);
}

CrmEintragRegeln::Eingabe CrmEintragEditor::eingabe() const
{
    CrmEintragRegeln::Eingabe e;
    e.art = m_art;
    e.betreff = m_betreff->text();
    e.erinnerungAn = m_erinnerungAn->isChecked();
    e.erinnerungGespeichert = !m_ds.isNull(QStringLiteral("ERINNERUNG"));
    e.erinnerungIn = m_erinnerung->currentIndex();
    if (m_status) {
        e.status = m_status->currentIndex();
        e.endet = m_endet->isChecked();
        e.start = QDateTime(m_startDatum->date(), m_startZeit->time());
        e.ende = QDateTime(m_endDatum->date(), m_endZeit->time());
    }
    return e;
}

QDateTime CrmEintragEditor::faellig() const
{
    return m_ds.value(m_zeitfelder.start).toDateTime();
}

void CrmEintragEditor::fokusAuf(CrmEintragRegeln::Feld feld)
{
    QWidget* w = nullptr;
    switch (feld) {
    case CrmEintragRegeln::Feld::Betreff: w = m_betreff; break;
    case CrmEintragRegeln::Feld::Status: w = m_status; break;
    case CrmEintragRegeln::Feld::Erinnerung: w = m_erinnerung; break;
    case CrmEintragRegeln::Feld::Ende: w = m_endDatum; break;
    default: break;
    }
    if (w)
        w->setFocus();
}

void CrmEintragEditor::loeschenClick()
{
    const QString frage = loeschFrage();
    if (!frage.isEmpty() && MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    m_loeschen = true;
    accept();
}

// A letter through the correspondence's letter start: to the selected company
// (recipient kind 3), else to the person the link area shows — the tenant (1), the
// landlord of a rented house (5) or the unit's owner in an owners' association (2).
void CrmEintragEditor::briefStarten(bool anFirma)
{
    if (!m_bereit)
        return;
    const TOBEInfo& i = m_dm.OBEInfoEintrag;
    int firma = -1;
    if (m_firmen) {
        Dataset& f = m_dm.IBQueryBeteiligteFirmen;
        if (f.isOpen() && !f.isEmpty())
            firma = f.value(QStringLiteral("KNR")).toInt();
    }
    if (anFirma && firma < 0)
        return;
    int art = 3, eigNr = -1;
    if (!anFirma) {
        if (i.IstBewohner)
            art = 1;
        else if (i.ObjektArt == 0) {
            art = 5;
            eigNr = i.EigNr;
        } else
            art = 2;
    }
    QVariantMap f{{QStringLiteral("ONR"), i.ONR},       {QStringLiteral("ENR"), i.ONR2},
                  {QStringLiteral("BewKNR"), i.BKNR},   {QStringLiteral("EigKNR"), i.EKNR},
                  {QStringLiteral("EigNr"), eigNr},     {QStringLiteral("KontaktNr"), firma},
                  {QStringLiteral("EmpfaengerArt"), art}};
    WindowRegistry::instance().open(QStringLiteral("TextverarbeitungStarten"), f, QStringLiteral("Textverarbeitung starten"));
}

void CrmEintragEditor::firmenBauen()
{
    m_firmenSeite = new QWidget(this);
    auto* l = new QVBoxLayout(m_firmenSeite);
    l->setContentsMargins(0, 0, 0, 0);
    auto* titel = new QLabel(QStringLiteral("Beteiligte Firmen"), m_firmenSeite);
    m_firmen = new QTableView(m_firmenSeite);
    m_firmen->setObjectName(QStringLiteral("cxGridFirmen"));
    m_firmen->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_firmen->setSelectionMode(QAbstractItemView::SingleSelection);
    m_firmen->verticalHeader()->hide();
    m_firmaNeu = new QPushButton(QStringLiteral("Hinzufügen"), m_firmenSeite);
    m_firmaNeu->setObjectName(QStringLiteral("cxButtonFirmaNeu"));
    m_firmaEntfernen = new QPushButton(QStringLiteral("Entfernen"), m_firmenSeite);
    m_firmaEntfernen->setObjectName(QStringLiteral("cxButtonFirmaEntfernen"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(m_firmaNeu);
    knoepfe->addWidget(m_firmaEntfernen);
    m_firmaBearbeiten = new QPushButton(QStringLiteral("Bearbeiten"), m_firmenSeite);
    m_firmaBearbeiten->setObjectName(QStringLiteral("cxButtonFirmaEdit"));
    m_firmaBearbeiten->setToolTip(QStringLiteral("Firmendaten bearbeiten"));
    knoepfe->addWidget(m_firmaBearbeiten);
    knoepfe->addStretch();
    // The selected company's contacts.
    auto* kontakt = new QHBoxLayout;
    m_firmaTelefon = new QComboBox(m_firmenSeite);
    m_firmaTelefon->setObjectName(QStringLiteral("cxComboBoxTelF"));
    m_firmaAnrufen = new QPushButton(QStringLiteral("Anrufen"), m_firmenSeite);
    m_firmaAnrufen->setObjectName(QStringLiteral("cxButtonTelF"));
    m_firmaEmail = new QComboBox(m_firmenSeite);
    m_firmaEmail->setObjectName(QStringLiteral("cxComboBoxEMailF"));
    m_firmaMailen = new QPushButton(QStringLiteral("E-Mail schreiben"), m_firmenSeite);
    m_firmaMailen->setObjectName(QStringLiteral("cxButtonEMailF"));
    m_firmaBrief = new QPushButton(QStringLiteral("Brief"), m_firmenSeite);
    m_firmaBrief->setObjectName(QStringLiteral("cxButtonBriefF"));
    m_firmaBrief->setToolTip(QStringLiteral("Textverarbeitung starten"));
    kontakt->addWidget(m_firmaTelefon, 1);
    kontakt->addWidget(m_firmaAnrufen);
    kontakt->addWidget(m_firmaEmail, 1);
    kontakt->addWidget(m_firmaMailen);
    kontakt->addWidget(m_firmaBrief);
    l->addWidget(titel);
    l->addWidget(m_firmen);
    l->addLayout(kontakt);
    l->addLayout(knoepfe);
    connect(m_firmaNeu, &QPushButton::clicked, this, &CrmEintragEditor::firmaHinzufuegen);
    connect(m_firmaEntfernen, &QPushButton::clicked, this, &CrmEintragEditor::firmaEntfernen);
    connect(m_firmaBearbeiten, &QPushButton::clicked, this, &CrmEintragEditor::firmaBearbeiten);
    connect(m_firmen, &QTableView::doubleClicked, this, &CrmEintragEditor::firmaBearbeiten);
    connect(m_firmaAnrufen, &QPushButton::clicked, this, [this] {
        Dataset& f = m_dm.IBQueryBeteiligteFirmen;
        if (m_bereit && f.isOpen() && !f.isEmpty())
            Vars->DialOrOpen(m_firmaTelefon->currentText(), f.value(QStringLiteral("NAME")).toString());
    });
    connect(m_firmaMailen, &QPushButton::clicked, this, [this] {
        if (m_bereit)
            TcrmEMailDatenDlg::MailTo(m_betreff->text(), {}, m_firmaEmail->currentText());
    });
    connect(m_firmaBrief, &QPushButton::clicked, this, [this] { briefStarten(true); });
    m_firmaTelefon->installEventFilter(this);
    m_firmaEmail->installEventFilter(this);
}

void CrmEintragEditor::knoepfeBauen()
{
    auto* quick = new QHBoxLayout;
    for (int i = 0; i < 10; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("QuickText%1").arg(i + 1));
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, i] { quickTextEinfuegen(i); });
        quick->addWidget(b);
        m_quickKnoepfe << b;
    }
    m_quickSetup = new QPushButton(QStringLiteral("Setup"), this);
    m_quickSetup->setObjectName(QStringLiteral("dxBarButtonQuickTextSetup"));
    m_quickSetup->setToolTip(QStringLiteral("Quicktext konfigurieren"));
    connect(m_quickSetup, &QPushButton::clicked, this, [this] {
        TcrmEinstellungenForm einstellungen(m_dm.database(), this);
        einstellungen.quickTextSeite(m_art == CrmVars::Anruf ? 1 : 2);
        einstellungen.exec();
        quickTexteLaden(m_art == CrmVars::Anruf ? Vars->QuickTexteAnruf : Vars->QuickTexteVorgang);
    });
    quick->addStretch();
    quick->addWidget(m_quickSetup);
    m_haupt->insertLayout(1, quick);

    auto* unten = new QHBoxLayout;
    m_knopfZeile = unten;
    m_speichern = new QPushButton(QStringLiteral("&Speichern"), this);
    m_speichern->setObjectName(QStringLiteral("dxBarButtonSpeichern"));
    m_abbruchKnopf = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_abbruchKnopf->setObjectName(QStringLiteral("dxBarButtonAbbruch"));
    m_loeschenKnopf = new QPushButton(QStringLiteral("Löschen"), this);
    m_loeschenKnopf->setObjectName(QStringLiteral("dxBarButtonLoeschen"));
    unten->addWidget(m_erledigt);
    unten->addStretch();
    unten->addWidget(m_loeschenKnopf);
    unten->addWidget(m_speichern);
    unten->addWidget(m_abbruchKnopf);
    m_haupt->addLayout(unten);
    m_haupt->addWidget(m_statusBar);
    connect(m_speichern, &QPushButton::clicked, this, &CrmEintragEditor::speichern);
    connect(m_abbruchKnopf, &QPushButton::clicked, this, &CrmEintragEditor::abbrechen);
    connect(m_loeschenKnopf, &QPushButton::clicked, this, &CrmEintragEditor::loeschenClick);
    // The appointment has no quick texts.
    if (m_art == CrmVars::Termin)
        m_quickSetup->hide();
    else
        quickTexteLaden(m_art == CrmVars::Anruf ? Vars->QuickTexteAnruf : Vars->QuickTexteVorgang);
}

void CrmEintragEditor::geaendertSetzen()
{
    if (m_bereit)
        m_geaendert = true;
}

void CrmEintragEditor::oeffnen()
{
    m_bereit = false;
    m_abbruch = false;
    m_geaendert = false;
    m_loeschen = false;
    const QVariant kat = m_ds.value(QStringLiteral("KATEGORIE_ID"));
    m_kategorie->setCurrentIndex(kat.isNull() ? -1 : m_kategorie->findData(kat.toInt()));
    if (!m_ds.isNull(QStringLiteral("PRIORITAET")))
        m_prioritaet->setCurrentIndex(m_ds.value(QStringLiteral("PRIORITAET")).toInt() == 1 ? 1 : 0);
    if (!m_ds.isNull(QStringLiteral("ERINNERUNG_IN")))
        m_erinnerung->setCurrentIndex(m_ds.value(QStringLiteral("ERINNERUNG_IN")).toInt());
    m_erinnerungAn->setChecked(!m_ds.isNull(QStringLiteral("ERINNERUNG")));
    m_erledigt->setChecked(m_ds.value(QStringLiteral("STATUS")).toInt() == CrmVars::kErledigt);
    m_betreff->setText(m_ds.value(QStringLiteral("BETREFF")).toString());
    m_notiz->setPlainText(m_ds.value(QStringLiteral("NOTIZ")).toString());
    MitarbeiterCheckliste::LoadMitarbeiterChecks(*m_mitarbeiter, m_ds);
    if (m_status)
        zeitfelderZeigen();
    zeigenEigene();
    if (m_firmen)
        firmenLaden(-1);
    if (m_ds.state() == Dataset::State::Insert) {
        // The new row exists under its ID while the window is open.
        if (m_ds.value(QStringLiteral("BETREFF")).toString().isEmpty())
            m_ds.setValue(QStringLiteral("BETREFF"), QStringLiteral(" "));
        m_ds.post();
        m_ds.edit();
        if (m_ds.value(QStringLiteral("BETREFF")).toString() == QStringLiteral(" "))
            m_ds.setValue(QStringLiteral("BETREFF"), QString());
        m_betreff->setText(m_ds.value(QStringLiteral("BETREFF")).toString());
    }
    m_statusBar->setText(crmVars().EditInfoText(m_ds.value(QStringLiteral("ZULETZT_ID")), m_ds.value(QStringLiteral("ERFASST_ID")),
                                                m_ds.value(QStringLiteral("ZULETZT")).toDateTime(),
                                                m_ds.value(QStringLiteral("ERFASST")).toDateTime()));
    ShowZuordnung();
    m_mitarbeiter->setVisible(!m_vorlage);
    m_zustaendig->setVisible(!m_vorlage);
    m_bereit = true;
}

bool CrmEintragEditor::speichern()
{
    // A pending edit of the focused control counts.
    if (QWidget* f = focusWidget())
        f->clearFocus();
    const CrmEintragRegeln::Fehler fehler = CrmEintragRegeln::Pruefen(eingabe());
    if (!fehler.ok()) {
        MsgDlg(fehler.text, MsgKind::Information);
        fokusAuf(fehler.feld);
        return false;
    }
    if (!m_ds.isEditing())
        m_ds.edit();
    m_ds.setValue(QStringLiteral("BETREFF"), m_betreff->text());
    m_ds.setValue(QStringLiteral("NOTIZ"), m_notiz->toPlainText());
    m_ds.setValue(QStringLiteral("KATEGORIE_ID"), m_kategorie->currentIndex() < 0 ? 0 : m_kategorie->currentData().toInt());
    m_ds.setValue(QStringLiteral("PRIORITAET"), m_prioritaet->currentIndex() == 1 ? 1 : 0);
    m_ds.setValue(QStringLiteral("OBJ_INFO"), m_objText.left(512));
    if (m_ds.hasField(QStringLiteral("VORGANG_ID")) && m_ds.isNull(QStringLiteral("VORGANG_ID")))
        m_ds.setValue(QStringLiteral("VORGANG_ID"), -1);
    if (m_status)
        zeitfelderSchreiben();
    schreibenEigene();
    const auto e = CrmEintragRegeln::BeimSpeichern(m_art, m_erinnerungAn->isChecked(), m_erinnerung->currentIndex(),
                                                   m_ds.value(QStringLiteral("ERINNERUNG")),
                                                   m_ds.value(QStringLiteral("ERINNERUNG_IN")), faellig());
    m_ds.setValue(QStringLiteral("ERINNERUNG"), e.zeit);
    m_ds.setValue(QStringLiteral("ERINNERUNG_IN"), e.in);
    if (!m_vorlage)
        MitarbeiterCheckliste::StoreMitarbeiterChecks(*m_mitarbeiter, m_ds);
    m_geaendert = false;
    accept();
    return true;
}

void CrmEintragEditor::abbrechen()
{
    m_abbruch = true;
    reject();
}

void CrmEintragEditor::closeEvent(QCloseEvent* e)
{
    if (result() == QDialog::Accepted || m_abbruch || !m_geaendert) {
        QDialog::closeEvent(e);
        return;
    }
    // An appointment's question also offers to stay in the window.
    const bool termin = m_art == CrmVars::Termin;
    const int antwort = MsgDlg(CrmEintragRegeln::AenderungenFrage(m_art), MsgKind::Confirmation,
                               termin ? MsgButton::Yes | MsgButton::No | MsgButton::Cancel : MsgButton::Yes | MsgButton::No);
    if (antwort == mrCancel) {
        e->ignore();
        return;
    }
    if (antwort == mrYes) {
        if (!speichern())
            e->ignore();
        else
            e->accept();
        return;
    }
    QDialog::closeEvent(e);
}

void CrmEintragEditor::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Escape closes like the window's close button, with the question.
        close();
        return;
    }
    if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_S) {
        speichern();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CrmEintragEditor::zuordnungAnzeigen(const QString& caption, const QString& badge, bool mitKontakten)
{
    m_zuordnungCaption->setText(caption);
    m_badge->setText(badge);
    m_badge->setVisible(!badge.isEmpty());
    m_zuordnungInfo->setText(mitKontakten || !badge.isEmpty() ? Tcrm_DM::OBEInfoText(m_dm.OBEInfoEintrag) : QString());
    for (QWidget* w : {static_cast<QWidget*>(m_bewEig), static_cast<QWidget*>(m_telefon), static_cast<QWidget*>(m_anrufen),
                       static_cast<QWidget*>(m_email), static_cast<QWidget*>(m_mailen), static_cast<QWidget*>(m_brief),
                       static_cast<QWidget*>(m_stammdaten)})
        w->setVisible(false);
    if (mitKontakten)
        kontakteFuellen();
    m_zuordnen->setVisible(!m_vorlage);
    m_aufheben->setVisible(m_badge->isVisible() && !m_vorlage);
}

void CrmEintragEditor::kontakteFuellen()
{
    const Tcrm_DM::KontaktAuswahl k = Tcrm_DM::FillKontaktCombos(m_dm.OBEInfoEintrag);
    m_telefon->clear();
    m_telefon->addItems(k.telefone);
    m_email->clear();
    m_email->addItems(k.emails);
    m_telefon->setVisible(k.telefonSichtbar);
    m_anrufen->setVisible(k.telefonSichtbar);
    m_email->setVisible(k.mailSichtbar);
    m_mailen->setVisible(k.mailSichtbar);
    m_bewEig->setVisible(k.umschaltenSichtbar);
    m_bewEig->setText(k.umschaltenText);
    m_brief->setVisible(k.personSichtbar);
    m_stammdaten->setVisible(k.personSichtbar);
}

void CrmEintragEditor::personUmschalten()
{
    if (!m_bereit)
        return;
    m_dm.OBEInfoEintrag.IstBewohner = !m_dm.OBEInfoEintrag.IstBewohner;
    kontakteFuellen();
}

bool CrmEintragEditor::objektZuordnen()
{
    int onr = -1;
    if (!TVarsMessages::pickHaus(onr) || onr < 1)
        return false;
    if (!m_ds.isEditing())
        m_ds.edit();
    m_ds.setValue(QStringLiteral("ONR"), onr);
    if (m_ds.hasField(QStringLiteral("VORGANG_ID")) && m_art != CrmVars::Vorgang)
        m_ds.setValue(QStringLiteral("VORGANG_ID"), -1);
    const int objektArt = TVarsRoutines::GetObjektArt(onr, m_dm.database());
    TAdresseAuswahlForm picker(m_dm.database(), this);
    picker.Modus = CrmEintragRegeln::AdressModus(objektArt);
    picker.ONR = onr;
    int knr = 0;
    if (picker.exec() == QDialog::Accepted)
        knr = picker.EigKNR > 0 ? picker.EigKNR : picker.BewKNR;
    const CrmEintragRegeln::Zuordnung z = CrmEintragRegeln::PersonZuordnen(objektArt, knr);
    m_ds.setValue(QStringLiteral("ENR"), z.enr);
    m_ds.setValue(QStringLiteral("BKNR"), z.bknr);
    m_ds.setValue(QStringLiteral("EKNR"), z.eknr);
    ShowZuordnung();
    if (knr > 0) {
        m_dm.OBEInfoEintrag.IstBewohner = z.bewohner;
        kontakteFuellen();
    }
    return true;
}

bool CrmEintragEditor::vorgangZuordnen()
{
    TcrmVorgangAuswahlForm& w = TcrmVorgangAuswahlForm::instanz(m_dm);
    if (w.exec() != QDialog::Accepted)
        return false;
    if (!m_ds.isEditing())
        m_ds.edit();
    m_ds.setValue(QStringLiteral("VORGANG_ID"), w.VorgangID);
    m_ds.setValue(QStringLiteral("ONR"), w.ONR);
    m_ds.setValue(QStringLiteral("ENR"), QVariant());
    m_ds.setValue(QStringLiteral("BKNR"), QVariant());
    m_ds.setValue(QStringLiteral("EKNR"), QVariant());
    ShowZuordnung();
    return true;
}

void CrmEintragEditor::firmenLaden(int knr)
{
    m_dm.LoadBeteiligteFirmen(m_ds, knr);
    Dataset& f = m_dm.IBQueryBeteiligteFirmen;
    m_firmen->setModel(&f);
    const QStringList spalten{QStringLiteral("NAME"), QStringLiteral("TEL1"), QStringLiteral("STRASSE"), QStringLiteral("PLZ"),
                              QStringLiteral("ORT")};
    const QStringList titel{QStringLiteral("Beteiligte Firma"), QStringLiteral("Tel."), QStringLiteral("Strasse"), QStringLiteral("PLZ"),
                            QStringLiteral("Ort")};
    for (int i = 0; i < spalten.size(); ++i)
        f.setCaption(spalten[i], titel[i]);
    const QStringList felder = f.fieldNames();
    for (int c = 0; c < felder.size(); ++c)
        m_firmen->setColumnHidden(c, !spalten.contains(felder[c]));
    if (m_firmen->selectionModel() && m_firmen->selectionModel() != m_firmenAuswahl) {
        m_firmenAuswahl = m_firmen->selectionModel();
        connect(m_firmen->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
            if (i.isValid())
                m_dm.IBQueryBeteiligteFirmen.setCurrentRow(i.row());
            RefreshFirmen();
        });
    }
    const int zeile = f.isOpen() && !f.isEmpty() ? f.currentRow() : -1;
    if (zeile >= 0)
        m_firmen->setCurrentIndex(f.index(zeile, 0));
    RefreshFirmen();
}

void CrmEintragEditor::RefreshFirmen()
{
    const Dataset& f = m_dm.IBQueryBeteiligteFirmen;
    const bool leer = !f.isOpen() || f.isEmpty();
    m_firmaTelefon->clear();
    m_firmaEmail->clear();
    if (!leer) {
        const Tcrm_DM::FirmaKontakt k = Tcrm_DM::GetFirmaEMail(f);
        m_firmaTelefon->addItems(k.telefone.isEmpty() ? QStringList{QStringLiteral("Kein Tel.")} : k.telefone);
        m_firmaEmail->addItems(k.emails.isEmpty() ? QStringList{QStringLiteral("Keine E-Mail")} : k.emails);
        m_firmaTelefon->setCurrentIndex(0);
        m_firmaEmail->setCurrentIndex(0);
        m_firmaAnrufen->setEnabled(!k.telefone.isEmpty());
        m_firmaMailen->setEnabled(!k.emails.isEmpty());
    } else {
        m_firmaAnrufen->setEnabled(false);
        m_firmaMailen->setEnabled(false);
    }
    m_firmaTelefon->setEnabled(!leer);
    m_firmaEmail->setEnabled(!leer);
    m_firmaEntfernen->setEnabled(!leer);
    m_firmaBearbeiten->setEnabled(!leer);
    m_firmaBrief->setEnabled(!leer);
    firmenAnzahl(leer ? 0 : f.rowCount());
}

void CrmEintragEditor::firmaBearbeiten()
{
    Dataset& f = m_dm.IBQueryBeteiligteFirmen;
    if (!f.isOpen() || f.isEmpty())
        return;
    const int knr = f.value(QStringLiteral("KNR")).toInt();
    CrmListenAktionen::OpenSupplierEditor(nullptr, knr);
    firmenLaden(knr);
}

QString CrmEintragEditor::mailBetreffKnopf() const
{
    return m_betreff->text();
}

bool CrmEintragEditor::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto* combo = qobject_cast<QComboBox*>(o);
        const auto* m = static_cast<QMouseEvent*>(e);
        // Left of the drop-down button the choice acts; the button still opens the list.
        if (combo && combo->isEnabled() && m->button() == Qt::LeftButton && m->position().x() < combo->width() - 19) {
            if (combo == m_telefon)
                m_anrufen->click();
            else if (combo == m_email && m_bereit && m_mailen->isEnabled())
                TcrmEMailDatenDlg::MailTo(m_betreff->text(), {}, m_email->currentText());
            else if (combo == m_firmaTelefon)
                m_firmaAnrufen->click();
            else if (combo == m_firmaEmail)
                m_firmaMailen->click();
            else
                return QDialog::eventFilter(o, e);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void CrmEintragEditor::firmaHinzufuegen()
{
    TAdresseAuswahlForm picker(m_dm.database(), this);
    picker.Modus = 4;
    if (picker.exec() != QDialog::Accepted || picker.LiefKNR < 1)
        return;
    if (!m_ds.isEditing())
        m_ds.edit();
    m_dm.AddFirma(m_ds, picker.LiefKNR);
    firmenLaden(picker.LiefKNR);
}

void CrmEintragEditor::firmaEntfernen()
{
    const QModelIndex i = m_firmen->currentIndex();
    if (i.isValid())
        m_dm.IBQueryBeteiligteFirmen.setCurrentRow(i.row());
    if (!m_ds.isEditing())
        m_ds.edit();
    m_dm.RemoveFirma(m_ds);
    firmenLaden(-1);
}

void CrmEintragEditor::quickTexteLaden(const QStringList& eintraege)
{
    m_quickTexte = CrmEintragRegeln::QuickTexte(eintraege);
    for (int i = 0; i < m_quickKnoepfe.size(); ++i) {
        m_quickKnoepfe[i]->setVisible(i < m_quickTexte.size());
        m_quickKnoepfe[i]->setText(i < m_quickTexte.size() ? m_quickTexte[i].caption : QString());
    }
}

void CrmEintragEditor::quickTextEinfuegen(int i)
{
    if (i < 0 || i >= m_quickTexte.size())
        return;
    const QString text = CrmEintragRegeln::QuickTextAufloesen(m_quickTexte[i].text, CrmEintragRegeln::Jetzt());
    if (m_notiz->hasFocus()) {
        m_notiz->insertPlainText(text);
    } else {
        const QString alt = m_notiz->toPlainText();
        m_notiz->setPlainText(alt.isEmpty() ? text : alt + u'\n' + text);
    }
    geaendertSetzen();
}

bool CrmEintragEditor::neuZeigen(CrmEintragEditor& f, const NeuerEintrag& n,
                                 const std::function<void(Dataset&, const QDateTime&)>& vorbelegen, int& newId)
{
    Dataset& ds = f.m_ds;
    Database& db = f.m_dm.database();
    db.commitRetaining();
    const QString sql = ds.selectSql();
    if (!n.keepOpen) {
        ds.close();
        // The table name is one of the editors' own constants, never user input.
        ds.setSelectSql(QStringLiteral("select * from %1 where ID = -1").arg(n.tabelle));
        ds.open();
    }
    f.m_loeschenKnopf->hide();
    ds.append();
    const QDateTime jetzt = CrmEintragRegeln::Jetzt();
    vorbelegen(ds, jetzt);
    ds.setValue(QStringLiteral("ERFASST"), jetzt);
    ds.setValue(QStringLiteral("ERFASST_ID"), Vars->AktMitarbeiterID);
    if (f.m_art == CrmVars::Vorgang) {
        f.m_vorlage = TcrmVorgangEditForm::VorlageModus;
    } else if (crmVars().VorgangEditOffen) {
        // Items made while the case editor shows belong to its case (a template's are templates).
        ds.setValue(QStringLiteral("VORGANG_ID"), TcrmVorgangEditForm::OffeneVorgangID);
        f.m_vorlage = TcrmVorgangEditForm::OffeneVorlage;
    } else {
        ds.setValue(QStringLiteral("VORGANG_ID"), n.vorgangId);
    }
    // A template belongs to nobody.
    if (!f.m_vorlage)
        ds.setValue(QStringLiteral("IDM1"), Vars->AktMitarbeiterID);
    ds.setValue(QStringLiteral("ISVORLAGE"), f.m_vorlage ? 1 : 0);
    const int id = int(db.genId(n.generator));
    ds.setValue(QStringLiteral("ID"), id);
    const auto zurueck = [&] {
        if (!n.keepOpen) {
            ds.close();
            ds.setSelectSql(sql);
        }
    };
    bool ok = false;
    try {
        ok = f.exec() == QDialog::Accepted;
        if (ds.isEditing()) {
            if (ok) {
                ds.post();
            } else {
                ds.cancel();
                // Stored at show time: removing the row undoes it (a case's
                // activities go with it through the foreign keys, and their
                // editors committed, so the removal is committed too).
                if (!ds.isEmpty())
                    ds.remove();
            }
        } else if (!ok && !ds.isEmpty() && ds.value(QStringLiteral("ID")).toInt() == id) {
            ds.remove();
        }
        if (ok)
            newId = id;
    } catch (...) {
        if (ds.isEditing())
            ds.cancel();
        db.rollbackRetaining();
        zurueck();
        throw;
    }
    zurueck();
    db.commitRetaining();
    return ok;
}

bool CrmEintragEditor::bearbeitenZeigen(Tcrm_DM& dm, Dataset& ds, const QString& tabelle, int id, const QString& geloescht,
                                        const std::function<std::unique_ptr<CrmEintragEditor>()>& machen)
{
    Database& db = dm.database();
    const QString sql = ds.selectSql();
    if (const std::optional<bool> ende = zeileFinden(dm, ds, tabelle, id, geloescht))
        return *ende;
    const std::unique_ptr<CrmEintragEditor> f = machen();
    f->m_vorlage = f->m_art == CrmVars::Vorgang
        ? TcrmVorgangEditForm::VorlageModus || ds.value(QStringLiteral("ISVORLAGE")).toInt() == 1
        : crmVars().VorgangEditOffen && TcrmVorgangEditForm::OffeneVorlage;
    ds.edit();
    const bool ok = f->exec() == QDialog::Accepted;
    QStringList ordner;
    if (f->m_loeschen) {
        // A case leaves no documents folder behind, nor those of its tasks (the editor
        // of a task leaves its folder alone).
        if (f->m_art == CrmVars::Vorgang)
            ordner = CrmListenBefehle::dokumentOrdnerMit(db, NachweisPfad, CrmVars::Vorgang, ds.value(QStringLiteral("ID")).toInt());
        if (ds.isEditing())
            ds.cancel();
        ds.remove();
    } else if (ok) {
        if (!ds.isEditing())
            ds.edit();
        ds.setValue(QStringLiteral("ZULETZT"), CrmEintragRegeln::Jetzt());
        ds.setValue(QStringLiteral("ZULETZT_ID"), Vars->AktMitarbeiterID);
        ds.post();
    } else if (ds.isEditing()) {
        ds.cancel();
    }
    if (id != -1) {
        ds.close();
        ds.setSelectSql(sql);
        ds.clearParams();
    }
    db.commitRetaining();
    CrmListenAktionen::DokumentOrdnerWegraeumen(ordner);
    return ok;
}

std::optional<bool> CrmEintragEditor::zeileFinden(Tcrm_DM& dm, Dataset& ds, const QString& tabelle, int id, const QString& geloescht)
{
    if (id == -1) {
        if (!ds.isOpen() || ds.isEmpty() || !dm.RecordExists(ds.value(QStringLiteral("ID")).toInt(), tabelle, false, QStringLiteral("ID"))) {
            if (ds.isOpen()) {
                ds.close();
                ds.open();
            }
            return false;
        }
        return std::nullopt;
    }
    const QString sql = ds.selectSql();
    ds.close();
    // The table name is one of the editors' own constants, never user input.
    ds.setSelectSql(QStringLiteral("select * from %1 where ID = :ID").arg(tabelle));
    ds.setParam(QStringLiteral("ID"), id);
    ds.open();
    if (ds.isEmpty()) {
        ds.close();
        ds.setSelectSql(sql);
        ds.clearParams();
        MsgDlg(geloescht, MsgKind::Information);
        return true;
    }
    return std::nullopt;
}

}
