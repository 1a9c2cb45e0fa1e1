#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/Empfaengerauswahl.h"
#include "correspondence/Sendelauf.h"
#include "correspondence/TSerienBrForm.h"
#include "correspondence/ui/TEMailDatenDlg.h"
#include "correspondence/ui/TFaxDatenDlg.h"
#include "correspondence/ui/TX.h"

#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/TVarsRoutines.h"
#include "core/Voreinstellungen.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/ui/DialogBar.h"
#include "core/ui/TTabListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kAlle = QStringLiteral("<alle>");
const QString kSuchPlatzhalter = QStringLiteral("Suche starten... (Hier klicken oder F4)");

QLabel* fett(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
}

TAnWenDlg::TAnWenDlg(TMain_DM& dm, QWidget* parent, TSerienBrForm* form)
    : QDialog(parent)
    , m_dm(dm)
    , m_db(dm.mainDatabase)
{
    setObjectName(QStringLiteral("AnWenDlg"));
    setWindowTitle(QStringLiteral("Empfänger"));
    if (form) {
        m_form = form;
    } else if (SerienBrForm) {
        m_form = SerienBrForm;
    } else {
        m_eigeneForm = std::make_unique<TSerienBrForm>(dm);
        m_form = m_eigeneForm.get();
        SerienBrForm = m_form;
    }
    m_form->empfaengerlisten = &m_listen;
    aufbauen();
    const IniFile ini(TVarsRoutines::DomvIniFileName());
    const int tage = ini.readInteger(QStringLiteral("TEXTV"), QStringLiteral("MAHNCBOX"), 0);
    if (tage >= 0 && tage < m_mahnTage->count())
        m_mahnTage->setCurrentIndex(tage);
    EigUmlage = !ini.valueExists(QStringLiteral("RLMAHNGEBUEHR"), QStringLiteral("NICHTEIGUMLAGE"));
    zeigen = [](QDialog& d) { return d.exec(); };
    setFixedSize(sizeHint().expandedTo(QSize(860, 600)));
}

TAnWenDlg::~TAnWenDlg()
{
    IniFile ini(TVarsRoutines::DomvIniFileName());
    ini.writeInteger(QStringLiteral("TEXTV"), QStringLiteral("MAHNCBOX"), m_mahnTage->currentIndex());
    if (m_form->empfaengerlisten == &m_listen)
        m_form->empfaengerlisten = nullptr;
    if (m_eigeneForm && SerienBrForm == m_eigeneForm.get())
        SerienBrForm = nullptr;
}

Briefkontext& TAnWenDlg::kontext()
{
    return m_form->kontext;
}

TEMailDatenDlg& TAnWenDlg::emailDlg()
{
    if (!m_email)
        m_email = new TEMailDatenDlg(m_db, this);
    return *m_email;
}

TFaxDatenDlg& TAnWenDlg::faxDlg()
{
    if (!m_fax)
        m_fax = new TFaxDatenDlg(m_db, this);
    return *m_fax;
}

// ---- Layout ----

void TAnWenDlg::aufbauen()
{
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_ok = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Drucken"));
    QPushButton* abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"));
    QPushButton* hilfe = addBarButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    lay->addLayout(bar);
    connect(m_ok, &QPushButton::clicked, this, &TAnWenDlg::OKBtnClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(482); });

    auto* kopf = new QGridLayout;
    auto combo = [this](const QString& name, const QStringList& eintraege) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->addItems(eintraege);
        return c;
    };
    m_empfLabel = new QLabel(QStringLiteral("Empfänger: "), this);
    m_empfaenger = combo(QStringLiteral("EmpfCBox"), {QStringLiteral("Bewohner"), QStringLiteral("Eigentümer")});
    m_statusLabel = new QLabel(QStringLiteral("Status:"), this);
    m_status = combo(QStringLiteral("StatusCBox"),
                     {QStringLiteral("Aktuelle"), QStringLiteral("Frühere"), QStringLiteral("Alle"), QStringLiteral("Erhöhung")});
    m_hausLabel = new QLabel(QStringLiteral("Haus:"), this);
    m_haus = combo(QStringLiteral("HausCBox"), {});
    m_haus->setMinimumWidth(320);
    m_hausBtn = new QPushButton(QStringLiteral("..."), this);
    m_hausBtn->setObjectName(QStringLiteral("HausSpeedButton"));
    m_hausBtn->setFixedWidth(28);
    m_sortLabel = new QLabel(QStringLiteral("Sortieren:"), this);
    m_sortierung = combo(QStringLiteral("SortCBox"), {QStringLiteral("Nr."), QStringLiteral("Name")});
    kopf->addWidget(m_empfLabel, 0, 0);
    kopf->addWidget(m_empfaenger, 0, 1);
    kopf->addWidget(m_statusLabel, 0, 2);
    kopf->addWidget(m_status, 0, 3);
    kopf->addWidget(m_sortLabel, 0, 4);
    kopf->addWidget(m_sortierung, 0, 5);
    kopf->addWidget(m_hausLabel, 1, 0);
    auto* hausZeile = new QHBoxLayout;
    hausZeile->addWidget(m_haus, 1);
    hausZeile->addWidget(m_hausBtn);
    kopf->addLayout(hausZeile, 1, 1, 1, 5);
    lay->addLayout(kopf);

    // Dunning run, evidence and the consent filter.
    auto* panels = new QHBoxLayout;
    m_mahnPanel = new QWidget(this);
    m_mahnPanel->setObjectName(QStringLiteral("PanelMahnung"));
    auto* mp = new QHBoxLayout(m_mahnPanel);
    mp->setContentsMargins(0, 0, 0, 0);
    m_mahnstufe = fett(new QLabel(m_mahnPanel));
    m_mahnstufe->setObjectName(QStringLiteral("LabelMahnstufe"));
    m_zahlungsuebersicht = new QCheckBox(QStringLiteral("Mit Zahlungsübersicht"), m_mahnPanel);
    m_zahlungsuebersicht->setObjectName(QStringLiteral("CheckBoxZahlungsuebersicht"));
    m_mahnTage = new QComboBox(m_mahnPanel);
    m_mahnTage->setObjectName(QStringLiteral("MahnTageCBox"));
    m_mahnTage->addItems({QStringLiteral("Seit Saldo negativ"), QStringLiteral("Letzten 30 Tage"), QStringLiteral("Letzten 60 Tage"),
                          QStringLiteral("Letzten 90 Tage"), QStringLiteral("Letzten 180 Tage"), QStringLiteral("Letzten 365 Tage")});
    mp->addWidget(m_mahnstufe);
    mp->addWidget(m_zahlungsuebersicht);
    mp->addWidget(m_mahnTage);
    panels->addWidget(m_mahnPanel);
    m_nachweisPanel = new QWidget(this);
    m_nachweisPanel->setObjectName(QStringLiteral("PanelNachweis"));
    auto* np = new QHBoxLayout(m_nachweisPanel);
    np->setContentsMargins(0, 0, 0, 0);
    m_nachweis = new QCheckBox(QStringLiteral("Nachweis erzeugen"), m_nachweisPanel);
    m_nachweis->setObjectName(QStringLiteral("CheckBoxNachweis"));
    np->addWidget(m_nachweis);
    panels->addWidget(m_nachweisPanel);
    m_ohnePanel = new QWidget(this);
    m_ohnePanel->setObjectName(QStringLiteral("PanelEmailFax"));
    auto* op = new QHBoxLayout(m_ohnePanel);
    op->setContentsMargins(0, 0, 0, 0);
    m_ohne = new QCheckBox(QStringLiteral("Zeige Empfänger ohne"), m_ohnePanel);
    m_ohne->setObjectName(QStringLiteral("CheckBoxEmailFaxErlaubnis"));
    m_ohneArt = new QComboBox(m_ohnePanel);
    m_ohneArt->setObjectName(QStringLiteral("ComboBoxEmailFax"));
    m_ohneArt->addItems({QStringLiteral("EMail"), QStringLiteral("Fax"), QStringLiteral("EMail & Fax")});
    m_ohneArt->setCurrentIndex(2);
    op->addWidget(m_ohne);
    op->addWidget(m_ohneArt);
    panels->addWidget(m_ohnePanel);
    m_auswaehlen = fett(new QLabel(QStringLiteral("Empfänger auswählen:"), this));
    m_auswaehlen->setObjectName(QStringLiteral("LabelAuswaehlen"));
    panels->addWidget(m_auswaehlen);
    panels->addStretch(1);
    lay->addLayout(panels);

    // The two lists with the move buttons between them.
    auto* listen = new QGridLayout;
    m_srcLabel = new QLabel(QStringLiteral("Bewohner:"), this);
    m_srcLabel->setObjectName(QStringLiteral("SrcLabel"));
    m_dstLabel = new QLabel(QStringLiteral("Ausgewählte Bewohner:"), this);
    m_dstLabel->setObjectName(QStringLiteral("DstLabel"));
    auto liste = [this](const QString& name) {
        auto* l = new TTabListBox(this);
        l->setObjectName(name);
        l->setTabPercentages(QStringLiteral("110, 150"));
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setMinimumSize(360, 340);
        return l;
    };
    m_src = liste(QStringLiteral("BSrcList"));
    m_dst = liste(QStringLiteral("BDstList"));
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addStretch(1);
    auto knopf = [this, knoepfe](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFixedWidth(40);
        knoepfe->addWidget(b);
        return b;
    };
    m_inc = knopf(QStringLiteral(">"), QStringLiteral("BIncludeBtn"));
    m_incAll = knopf(QStringLiteral(">>"), QStringLiteral("BIncAllBtn"));
    m_exc = knopf(QStringLiteral("<"), QStringLiteral("BExcludeBtn"));
    m_excAll = knopf(QStringLiteral("<<"), QStringLiteral("BExcAllBtn"));
    knoepfe->addStretch(1);
    listen->addWidget(m_srcLabel, 0, 0);
    listen->addWidget(m_dstLabel, 0, 2);
    listen->addWidget(m_src, 1, 0);
    listen->addLayout(knoepfe, 1, 1);
    listen->addWidget(m_dst, 1, 2);
    lay->addLayout(listen, 1);

    auto* suche = new QHBoxLayout;
    m_such = new QLineEdit(this);
    m_such->setObjectName(QStringLiteral("SuchF4Edit"));
    m_such->setPlaceholderText(kSuchPlatzhalter);
    m_suchEnde = new QPushButton(QStringLiteral("Suche beenden, alle anzeigen"), this);
    m_suchEnde->setObjectName(QStringLiteral("AlleBitBtn"));
    m_suchHinweis = new QLabel(QStringLiteral("Bitte Suchbegriff eingeben. Gefundene Empfänger werden markiert und in die rechte "
                                              "Auswahlliste verschoben."),
                               this);
    m_suchHinweis->setObjectName(QStringLiteral("LabelSuchHinweis"));
    m_suchHinweis->setWordWrap(true);
    suche->addWidget(m_such, 1);
    suche->addWidget(m_suchEnde);
    lay->addLayout(suche);
    lay->addWidget(m_suchHinweis);
    m_suchEnde->hide();
    m_suchHinweis->hide();

    connect(m_inc, &QPushButton::clicked, this, &TAnWenDlg::BIncludeBtnClick);
    connect(m_incAll, &QPushButton::clicked, this, &TAnWenDlg::BIncAllBtnClick);
    connect(m_exc, &QPushButton::clicked, this, &TAnWenDlg::BExcludeBtnClick);
    connect(m_excAll, &QPushButton::clicked, this, &TAnWenDlg::BExcAllBtnClick);
    connect(m_src, &QListWidget::itemDoubleClicked, this, &TAnWenDlg::BIncludeBtnClick);
    connect(m_dst, &QListWidget::itemDoubleClicked, this, &TAnWenDlg::BExcludeBtnClick);
    connect(m_haus, &QComboBox::currentIndexChanged, this, [this] {
        if (m_bereit)
            HausCBoxChange();
    });
    connect(m_hausBtn, &QPushButton::clicked, this, &TAnWenDlg::HausSpeedButtonClick);
    connect(m_empfaenger, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bereit)
            return;
        kontext().empfaengerArt = m_empfaenger->currentIndex() + 1;
        labelsSetzen();
        m_geaendert = true;
        LoadRecipients();
    });
    for (QComboBox* c : {m_status, m_sortierung})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (m_bereit) {
                m_geaendert = true;
                LoadRecipients();
            }
        });
    auto filterGeaendert = [this] {
        if (m_bereit && !m_ohnePanel->isHidden()) {
            m_geaendert = true;
            LoadRecipients();
        }
    };
    connect(m_ohne, &QCheckBox::toggled, this, filterGeaendert);
    connect(m_ohneArt, &QComboBox::currentIndexChanged, this, [this, filterGeaendert] {
        if (m_ohne->isChecked())
            filterGeaendert();
    });
    connect(m_such, &QLineEdit::editingFinished, this, [this] {
        if (!m_such->text().isEmpty())
            ApplySearch(m_such->text());
    });
    connect(m_such, &QLineEdit::textEdited, this, [this] { suchmodus(true); });
    connect(m_suchEnde, &QPushButton::clicked, this, &TAnWenDlg::AlleBitBtnClick);
}

void TAnWenDlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4) {
        suchmodus(true);
        m_such->setFocus();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (focusWidget() == m_empfaenger || focusWidget() == m_status || focusWidget() == m_haus || focusWidget() == m_sortierung)) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- Lists ----

QStringList TAnWenDlg::verfuegbar() const
{
    QStringList l;
    for (int i = 0; i < m_src->count(); ++i)
        l << m_src->item(i)->text();
    return l;
}

QStringList TAnWenDlg::ausgewaehlt() const
{
    QStringList l;
    for (int i = 0; i < m_dst->count(); ++i)
        l << m_dst->item(i)->text();
    return l;
}

void TAnWenDlg::setAusgewaehlt(const QStringList& eintraege)
{
    m_dst->clear();
    m_dst->addItems(eintraege);
    m_geaendert = true;
    BSetButtons();
}

bool TAnWenDlg::nachweisGewaehlt() const
{
    return !m_nachweisPanel->isHidden() && m_nachweis->isChecked();
}

void TAnWenDlg::listenZeigen()
{
    m_src->clear();
    m_dst->clear();
    m_src->addItems(m_listen.verfuegbar);
    m_dst->addItems(m_listen.ausgewaehlt);
    BSetButtons();
}

int TAnWenDlg::ohneFilter() const
{
    return m_ohnePanel->isHidden() || !m_ohne->isChecked() ? -1 : m_ohneArt->currentIndex();
}

void TAnWenDlg::laden()
{
    const Briefkontext& k = kontext();
    Empfaengerauswahl::Filter f;
    f.empfaengerArt = k.empfaengerArt;
    f.ausgabeArt = k.ausgabeArt;
    f.hausNr = k.hausNr;
    if (k.hausNr != -1)
        f.hausTeil = m_haus->currentText().left(3);
    f.status = static_cast<Empfaengerauswahl::Status>(std::max(0, m_status->currentIndex()));
    f.nachName = m_sortierung->currentIndex() == 1;
    const int ohne = ohneFilter();
    f.ohne = ohne < 0 ? Empfaengerauswahl::OhneFilter::Aus : static_cast<Empfaengerauswahl::OhneFilter>(ohne + 1);
    f.mahnlauf = k.mahnlauf;
    f.mahnTabelle = k.mahnTabelle;
    f.einzelEmpfaenger = k.einzelEmpfaenger;
    f.vorauswahl = m_vorauswahl;
    f.bewKnr = k.bewKnr;
    f.eigKnr = k.eigKnr;
    Empfaengerauswahl::laden(m_db, f, m_listen);
    listenZeigen();
}

void TAnWenDlg::LoadRecipients()
{
    if (!m_bereit)
        return;
    laden();
    const QString hinweis = kontext().hausNr == -1 ? QString() : Empfaengerauswahl::hausHinweis(m_hausArt, kontext().empfaengerArt);
    m_haus->setToolTip(hinweis);
    labelsSetzen();
    if (!hinweis.isEmpty())
        m_srcLabel->setText(m_srcLabel->text() + QStringLiteral("  (") + hinweis + u')');
    BSetButtons();
}

bool TAnWenDlg::PrepareLists()
{
    Briefkontext& k = kontext();
    m_mahnPanel->setVisible(k.mahnlauf);
    m_mahnstufe->setText(k.mahnstufeText.isEmpty() ? QStringLiteral("Mahnstufe %1").arg(k.mahnstufe) : k.mahnstufeText);
    if (k.empfaengerArt >= 3) {
        if (k.ausgabeArt != m_vorbereitetFuer) {
            m_vorbereitetFuer = k.ausgabeArt;
            m_form->BuildDataForRecipients();
            listenZeigen();
        }
        return true;
    }
    if (m_haus->count() > 0 && k.ausgabeArt == m_vorbereitetFuer)
        return true;
    m_bereit = false;
    m_empfaenger->setCurrentIndex(k.empfaengerArt - 1);
    m_vorbereitetFuer = k.ausgabeArt;
    if (m_haus->count() == 0) {
        EntryList haeuser;
        int haus = k.hausNr;
        if (DM_2)
            DM_2->FillHausList(haeuser, haus, -1);
        int index = -1;
        for (int i = 0; i < int(haeuser.size()); ++i) {
            m_haus->addItem(haeuser[size_t(i)].Text, haeuser[size_t(i)].Key);
            if (haeuser[size_t(i)].Key == k.hausNr)
                index = i;
        }
        m_haus->addItem(kAlle, -1);
        if (index < 0) {
            m_haus->setCurrentIndex(m_haus->count() - 1);
            k.hausNr = -1;
        } else {
            m_haus->setCurrentIndex(index);
        }
    }
    m_hausArt = k.hausNr == -1 ? 2 : TVarsRoutines::GetObjektArt(k.hausNr, m_db);
    if (k.erhoehung)
        m_status->setCurrentIndex(int(Empfaengerauswahl::Status::Erhoehung));
    labelsSetzen();
    m_bereit = true;
    if (k.listenVorgegeben) {
        // A list window's people, nothing else to choose from; for e-mail and fax
        // with their addresses, those without one left available.
        ListenVorgegeben = true;
        Empfaengerauswahl::vorgegeben(m_db, k.vorgegebeneEintraege, k.ausgabeArt, m_listen);
        m_geaendert = true;
        listenZeigen();
    }
    if (!ListenVorgegeben)
        LoadRecipients();
    return true;
}

void TAnWenDlg::labelsSetzen()
{
    static const QString texte[] = {QStringLiteral("Bewohner:"), QStringLiteral("Eigentümer:"), QStringLiteral("Kontakte:"),
                                    QStringLiteral("Lieferanten:"), QStringLiteral("Eigentümer:")};
    const int art = std::clamp(kontext().empfaengerArt, 1, 5);
    m_srcLabel->setText(texte[art - 1]);
    m_dstLabel->setText(QStringLiteral("Ausgewählte ") + texte[art - 1]);
}

void TAnWenDlg::showEvent(QShowEvent* e)
{
    beimZeigen();
    QDialog::showEvent(e);
}

void TAnWenDlg::beimZeigen()
{
    Briefkontext& k = kontext();
    const bool druck = k.ausgabeArt == Briefkontext::kDruck;
    if (WeiterModus) {
        m_ok->setText(QStringLiteral("&Weiter"));
    } else {
        m_nachweisPanel->hide();
        const bool filter = druck && !NurAuswahl;
        m_ohnePanel->setVisible(filter);
        if (!filter)
            m_ohne->setChecked(false);
        if (druck) {
            if (NurAuswahl) {
                m_ok->setText(QStringLiteral("&Auswahl"));
                m_nachweis->setChecked(false);
            } else {
                m_ok->setText(QStringLiteral("&Drucken"));
                m_nachweisPanel->show();
            }
        } else {
            m_ok->setText(k.ausgabeArt == Briefkontext::kFax ? QStringLiteral("&Faxen") : QStringLiteral("&Mailen"));
        }
    }
    const bool konten = k.empfaengerArt == 1 || k.empfaengerArt == 2;
    for (QWidget* w : std::initializer_list<QWidget*>{m_empfLabel, m_empfaenger, m_statusLabel, m_status, m_hausLabel, m_haus, m_hausBtn,
                                                      m_sortLabel, m_sortierung})
        w->setVisible(konten);
    if (konten) {
        m_mahnPanel->setVisible(k.mahnlauf && !NurAuswahl);
        m_status->setVisible(!k.mahnlauf);
        m_statusLabel->setVisible(!k.mahnlauf);
        if (k.erhoehung) {
            m_bereit = false;
            m_status->setCurrentIndex(int(Empfaengerauswahl::Status::Erhoehung));
            m_bereit = true;
            setWindowTitle(QStringLiteral("Empfänger (Erhöhung bzw. Anpassung von Zahlungen)"));
        }
        m_status->setEnabled(!k.erhoehung);
        m_empfaenger->setEnabled(!k.erhoehung);
        m_haus->setEnabled(!k.erhoehung && !k.mahnlauf);
        m_hausBtn->setEnabled(!k.erhoehung && !k.mahnlauf);
    }
    labelsSetzen();
    if (k.mahnlauf && konten) {
        if (k.mahnAlleHaeuser) {
            m_mahnPanel->show();
            m_bereit = false;
            m_haus->setCurrentIndex(m_haus->findText(kAlle));
            k.hausNr = -1;
            m_bereit = true;
            LoadRecipients();
        }
        verschieben(m_src, m_dst, true);
        m_status->hide();
        m_statusLabel->hide();
        const bool zahlung = druck && voreinstellungen().MahnungAlt;
        m_zahlungsuebersicht->setVisible(zahlung);
        if (!zahlung)
            m_zahlungsuebersicht->setChecked(false);
        m_mahnTage->setVisible(druck);
    }
    m_auswaehlen->setVisible(m_mahnPanel->isHidden() && m_nachweisPanel->isHidden() && m_ohnePanel->isHidden());
    if (k.erhoehung)
        verschieben(m_src, m_dst, true);
    BSetButtons();
}

// ---- Moving and searching ----

void TAnWenDlg::verschieben(TTabListBox* von, TTabListBox* nach, bool alle)
{
    QList<int> zeilen;
    for (int i = 0; i < von->count(); ++i)
        if (alle || von->item(i)->isSelected())
            zeilen << i;
    const int erste = zeilen.isEmpty() ? -1 : zeilen.first();
    if (alle) {
        for (int i : zeilen)
            nach->addItem(von->item(i)->text());
    } else {
        // The selected rows from the last to the first.
        for (auto it = zeilen.crbegin(); it != zeilen.crend(); ++it)
            nach->addItem(von->item(*it)->text());
    }
    for (auto it = zeilen.crbegin(); it != zeilen.crend(); ++it)
        delete von->takeItem(*it);
    if (!zeilen.isEmpty())
        m_geaendert = true;
    von->clearSelection();
    if (von->count() > 0) {
        const int zeile = erste < 0 ? 0 : std::min(erste, von->count() - 1);
        von->setCurrentRow(zeile);
        von->item(zeile)->setSelected(true);
    }
    if (isVisible())
        von->setFocus();
    BSetButtons();
}

void TAnWenDlg::BIncludeBtnClick()
{
    verschieben(m_src, m_dst, false);
}

void TAnWenDlg::BExcludeBtnClick()
{
    verschieben(m_dst, m_src, false);
}

void TAnWenDlg::BIncAllBtnClick()
{
    verschieben(m_src, m_dst, true);
}

void TAnWenDlg::BExcAllBtnClick()
{
    verschieben(m_dst, m_src, true);
}

void TAnWenDlg::BSetButtons()
{
    m_inc->setEnabled(m_src->count() > 0);
    m_incAll->setEnabled(m_src->count() > 0);
    m_exc->setEnabled(m_dst->count() > 0);
    m_excAll->setEnabled(m_dst->count() > 0);
}

void TAnWenDlg::suchmodus(bool an)
{
    m_suchmodus = an;
    m_suchEnde->setVisible(an);
    m_suchHinweis->setVisible(an);
    m_such->setPlaceholderText(an ? QString() : kSuchPlatzhalter);
}

void TAnWenDlg::ApplySearch(const QString& text)
{
    m_src->clearSelection();
    m_dst->clearSelection();
    for (int i = 0; i < m_src->count(); ++i)
        m_src->item(i)->setSelected(m_src->item(i)->text().contains(text, Qt::CaseInsensitive));
    if (!m_src->selectedItems().isEmpty())
        verschieben(m_src, m_dst, false);
    m_src->clearSelection();
    for (int i = 0; i < m_dst->count(); ++i)
        m_dst->item(i)->setSelected(m_dst->item(i)->text().contains(text, Qt::CaseInsensitive));
}

void TAnWenDlg::AlleBitBtnClick()
{
    m_such->clear();
    suchmodus(false);
    m_src->clearSelection();
    m_dst->clearSelection();
}

// ---- House ----

void TAnWenDlg::HausCBoxChange()
{
    const QString t = m_haus->currentText();
    kontext().hausNr = t == kAlle ? -1 : t.left(3).toInt();
    m_hausArt = kontext().hausNr == -1 ? 2 : TVarsRoutines::GetObjektArt(kontext().hausNr, m_db);
    if (Vars && kontext().hausNr != -1)
        Vars->LoadVZArten(kontext().hausNr, m_db);
    m_geaendert = true;
    LoadRecipients();
}

void TAnWenDlg::hausWaehlen(int onr)
{
    int index = -1;
    for (int i = 0; i < m_haus->count(); ++i)
        if (m_haus->itemText(i) != kAlle && m_haus->itemText(i).left(3).toInt() == onr)
            index = i;
    m_bereit = false;
    m_haus->setCurrentIndex(index);
    m_bereit = true;
    if (index >= 0)
        HausCBoxChange();
}

void TAnWenDlg::HausSpeedButtonClick()
{
    if (!TVarsMessages::hasHausPicker()) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Haus auswählen")), MsgKind::Information);
        return;
    }
    int onr = kontext().hausNr;
    if (TVarsMessages::pickHaus(onr))
        hausWaehlen(onr);
}

// ---- OK ----

void TAnWenDlg::OKBtnClick()
{
    Briefkontext& k = kontext();
    const QStringList meldungen = Empfaengerauswahl::okMeldungen(m_dst->count(), m_src->count(), k.ausgabeArt);
    if (!meldungen.isEmpty()) {
        for (const QString& m : meldungen)
            MsgDlg(m, MsgKind::Information);
        return;
    }
    if (m_geaendert) {
        if (!m_form->FillRows(ausgewaehlt()))
            return;
        m_geaendert = false;
    }
    m_vorauswahl = false;
    StandardMahnstufe = k.mahnlauf ? k.mahnstufe - 1 : -1;
    NachweisWerte.clear();
    if (nachweisGewaehlt()) {
        QString betreff, bemerkung;
        if (k.vorlage > 0) {
            Query q(m_db, QStringLiteral("select BEZEICHNUNG, ZUSATZ from DOKUMENTVORLAGEN where NR=:NR"));
            q.bind(QStringLiteral("NR"), k.vorlage);
            q.exec();
            if (q.next()) {
                betreff = q.value(0).toString();
                bemerkung = q.value(1).toString();
            }
        }
        const IniFile ini(TVarsRoutines::DomvIniFileName());
        QVariantMap f{{QStringLiteral("Betreff"), betreff},
                      {QStringLiteral("Bemerkung"), bemerkung},
                      {QStringLiteral("Anzahl"), m_dst->count()},
                      {QStringLiteral("Dateiformat"), ini.readBool(QStringLiteral("TEXTV"), QStringLiteral("INTERN"), true)}};
        if (WindowRegistry::instance().open(QStringLiteral("TNachweisExpDlg"), f, QStringLiteral("Nachweis"))) {
            NachweisWerte = f;
            accept();
        }
        else
            reject();
        return;
    }
    accept();
}

bool TAnWenDlg::mitZahlungsuebersicht() const
{
    return !m_zahlungsuebersicht->isHidden() && m_zahlungsuebersicht->isChecked();
}

int TAnWenDlg::zahlungsuebersichtTage() const
{
    static const int tage[] = {0, 30, 60, 90, 180, 365};
    return tage[std::clamp(m_mahnTage->currentIndex(), 0, 5)];
}

// ---- Running ----

bool TAnWenDlg::Ausfuehren()
{
    PrepareLists();
    return zeigen(*this) == QDialog::Accepted;
}

bool TAnWenDlg::SendToRecipients(int hausNr, int whgNr, int bewKnr, int eigKnr, int eigNr, int kontaktNr, const QString& dokument,
                                 bool keepFile)
{
    Briefkontext& k = kontext();
    k.hausNr = hausNr;
    k.whgNr = whgNr;
    k.bewKnr = bewKnr;
    k.eigKnr = eigKnr;
    k.eigNr = eigNr;
    k.kontaktNr = kontaktNr;
    if (Vars)
        Vars->MailFehlerListe.clear();
    PrepareLists();
    if (zeigen(*this) != QDialog::Accepted)
        return false;
    const bool fax = k.ausgabeArt == Briefkontext::kFax;
    TVersandDlg& d = fax ? static_cast<TVersandDlg&>(faxDlg()) : static_cast<TVersandDlg&>(emailDlg());
    d.Anhaenge = dokument.isEmpty() ? QStringList() : QStringList{dokument};
    d.setEmpfaenger(ausgewaehlt());
    if (!fax)
        emailDlg().setEmpfaengerArt(k.empfaengerArt);
    if (zeigen(d) != QDialog::Accepted)
        return true;
    return sendePosten(fax ? Sendelauf::kFax : Sendelauf::kEMail, false, keepFile ? QString() : dokument);
}

bool TAnWenDlg::SendAbrechnungen(int art)
{
    AnzGesendet = 0;
    if (Vars)
        Vars->MailFehlerListe.clear();
    const bool fax = art == Sendelauf::kFax;
    TVersandDlg& d = fax ? static_cast<TVersandDlg&>(faxDlg()) : static_cast<TVersandDlg&>(emailDlg());
    d.setEmpfaenger(ausgewaehlt());
    if (!fax)
        emailDlg().setEmpfaengerArt(kontext().empfaengerArt);
    if (zeigen(d) != QDialog::Accepted)
        return false;
    return sendePosten(art, true, {});
}

bool TAnWenDlg::sendePosten(int art, bool abrechnungen, const QString& entfernen)
{
    const bool fax = art == Sendelauf::kFax;
    TVersandDlg& d = fax ? static_cast<TVersandDlg&>(faxDlg()) : static_cast<TVersandDlg&>(emailDlg());
    const QStringList eintraege = d.empfaenger();
    const QStringList adressen = fax ? faxDlg().FaxAdressen : emailDlg().EmailAdressen;
    const QString betreff = fax ? QString() : emailDlg().betreff();
    const int empfArt = kontext().empfaengerArt;
    const int haus = kontext().hausNr > 0 ? kontext().hausNr : (Vars ? Vars->AktONR : 0);
    Query person(m_db, QStringLiteral("select BNAME as NAME, BBRIEFAN as BRIEFAN from bewohner where onr=:onr and knr=:knr"));
    Query eigner(m_db, QStringLiteral("select ENAME as NAME, EBRIEFAN as BRIEFAN from eigadr, eigentuemer where onr=:onr and knr=:knr "
                                      "and eigadr.eignr=eigentuemer.eignr"));

    Sendelauf::Lauf lauf;
    lauf.ausgabeArt = art;
    lauf.anzahl = int(eintraege.size());
    lauf.nachweis = d.nachweisGewaehlt();
    lauf.posten = [&](int i) {
        Sendelauf::Posten p;
        p.eintrag = eintraege.value(i);
        p.adresse = adressen.value(i);
        p.betreff = betreff;
        p.anhaenge = abrechnungen ? QStringList{d.Anhaenge.value(i)} : d.Anhaenge;
        p.anhaenge.removeAll(QString());
        if (!fax) {
            if (abrechnungen) {
                // Name and salutation of the settlement's account.
                const int knr = Sendelauf::kontoAusEintrag(p.eintrag);
                Query& q = knr <= 199999 ? person : eigner;
                q.bind(QStringLiteral("onr"), haus);
                q.bind(QStringLiteral("knr"), knr);
                q.exec();
                const bool da = q.next();
                const QString name = da ? q.value(0).toString().trimmed() : QString();
                const QString anrede = da ? q.value(1).toString().trimmed() : QString();
                q.close();
                p.text = Sendelauf::textMitFeldern(emailDlg().tx().dokument(), [&](int n) {
                    return n == 6 || n == 76 || n == 182 ? anrede : name;
                });
            } else {
                p.text = Sendelauf::textMitFeldern(emailDlg().tx().dokument(), [&](int n) {
                    return i < m_form->rowCount() ? m_form->cellText(i, Sendelauf::platzhalterPosition(n)) : QString();
                });
            }
            p.nachweis.betreff = p.betreff;
            p.nachweis.bemerkung = p.text;
        } else if (abrechnungen) {
            p.nachweis.betreff = QStringLiteral("Abrechnung");
            p.nachweis.bemerkung = QStringLiteral("siehe Dokument");
        }
        p.nachweis.dokument = p.anhaenge.value(0);
        p.nachweis.archivTreeNr = d.ArchivOrdner;
        if (abrechnungen) {
            p.nachweis.objekt = haus;
            p.nachweis.knr = Sendelauf::kontoAusEintrag(p.eintrag);
        } else {
            Sendelauf::verknuepfen(p.nachweis, empfArt, p.eintrag, m_form, i);
        }
        return p;
    };
    const Sendelauf::Ergebnis e = Sendelauf::ausfuehren(m_db, lauf);
    AnzGesendet = e.gesendet;
    if (!lauf.nachweis && !entfernen.isEmpty())
        QFile::remove(entfernen);
    Sendelauf::meldungZeigen(art, e, fax ? faxDlg().AbsenderAdresse : QString());
    if (Vars)
        Vars->MailFehlerListe.clear();
    return e.ok;
}

}
