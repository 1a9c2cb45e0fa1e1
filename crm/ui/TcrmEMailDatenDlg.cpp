#include "crm/ui/TcrmEMailDatenDlg.h"
#include "crm/ui/Fensterleiste.h"
#include "crm/ui/TcrmEinstellungenForm.h"
#include "crm/MailSeite.h"

#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "crm/CrmEintragRegeln.h"
#include "crm/CrmVars.h"
#include "crm/Rechtschreibung.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/RechtschreibMarken.h"
#include "crm/ui/TcrmMail_ProgressForm.h"
#include "masterdata/ui/TAdresseAuswahlForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace domv {

namespace {

constexpr int kHilfeKontext = 537;

QPointer<TcrmEMailDatenDlg>& einzige()
{
    static QPointer<TcrmEMailDatenDlg> d;
    return d;
}

// Without a CRM window (gone or never made) MailTo has nowhere to write from.
QPointer<QWidget>& crmFensterFuerMail()
{
    static QPointer<QWidget> w;
    return w;
}

}

TcrmEMailDatenDlg* TcrmEMailDatenDlg::instanz()
{
    return einzige();
}

TcrmEMailDatenDlg& TcrmEMailDatenDlg::erzeugen(Tcrm_DM& dm, QWidget* parent)
{
    if (!einzige())
        einzige() = new TcrmEMailDatenDlg(dm, parent);
    return *einzige();
}

void TcrmEMailDatenDlg::vormerken(Tcrm_DM& dm, QWidget* crmFenster)
{
    crmFensterFuerMail() = crmFenster;
    if (TcrmEMailDatenDlg* d = instanz())
        d->LoadMailKonten();
    else
        dm.LoadEmailKonten(Vars->AktMitarbeiterID);
}

bool TcrmEMailDatenDlg::zitatVerfassen(const MailSeite::Zitat& z, const QString& wurzel, int vorgangId)
{
    TcrmEMailDatenDlg* dlg = instanz();
    if (!dlg && crm_DM)
        dlg = &erzeugen(*crm_DM, crmFensterFuerMail());
    if (!dlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("E-Mail")), MsgKind::Information);
        return false;
    }
    QStringList fehler;
    dlg->antwortAuf(z.antwortAuf, z.referenzen);
    return dlg->NewMail(z.betreff, z.text, z.html, z.kopf, z.an, z.cc, z.bcc, z.anhaenge, false, wurzel, fehler, vorgangId);
}

bool TcrmEMailDatenDlg::MailTo(const QString& betreff, const QString& text, const QString& adresse)
{
    TcrmEMailDatenDlg* d = instanz();
    if (!d && crm_DM && crmFensterFuerMail())
        d = &erzeugen(*crm_DM, crmFensterFuerMail());
    if (!d) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("E-Mail")), MsgKind::Information);
        return false;
    }
    QStringList fehler;
    const QStringList an = adresse.trimmed().isEmpty() ? QStringList() : QStringList{adresse.trimmed()};
    return d->NewMail(betreff, text, {}, {}, an, {}, {}, {}, false, EMailPfad, fehler, -1);
}

std::function<QStringList(QWidget*)>& TcrmEMailDatenDlg::dateiAuswahl()
{
    static std::function<QStringList(QWidget*)> f = [](QWidget* w) {
        return QFileDialog::getOpenFileNames(w, QStringLiteral("Anhang"), QString(), QStringLiteral("Alle Dateien (*.*)"));
    };
    return f;
}

TcrmEMailDatenDlg::TcrmEMailDatenDlg(Tcrm_DM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TcrmEMailDatenDlg"));
    setWindowTitle(QStringLiteral("Neue E-Mail verfassen"));
    resize(1000, 680);
    aufbauen();

    // Spell checking: live marks only when the option is on at creation.
    m_spellTimer = new QTimer(this);
    m_spellTimer->setObjectName(QStringLiteral("TimerSpell"));
    m_spellTimer->setInterval(1000);
    connect(m_spellTimer, &QTimer::timeout, this, [this] {
        m_spellTimer->stop();
        if (m_marken)
            m_marken->rehighlight();
    });
    const IniFile ini(iniDatei());
    if (CheckWoerterbuch(true)) {
        const bool ein = ini.readBool(QStringLiteral("SPELLEMAIL"), QStringLiteral("EINAUS"), true);
        m_automatisch->setChecked(ein);
        // The dictionaries are read when the window is first shown (woerterbuecherLaden).
        m_rechtschreibung = std::make_unique<Rechtschreibung>();
        if (ein)
            m_marken = new RechtschreibMarken(m_editor->document(), *m_rechtschreibung);
    }
    m_quickTextAnzeigen->setChecked(ini.readBool(QStringLiteral("EMAIL"), QStringLiteral("QUICKTEXTEINAUS"), true));
    m_quickTextLeiste->setVisible(m_quickTextAnzeigen->isChecked());
    LoadQuickTexts();
}

TcrmEMailDatenDlg::~TcrmEMailDatenDlg()
{
    IniFile ini(iniDatei());
    ini.writeBool(QStringLiteral("EMAIL"), QStringLiteral("QUICKTEXTEINAUS"), m_quickTextAnzeigen->isChecked());
}

QString TcrmEMailDatenDlg::iniDatei() const
{
    return UserDatenPfad + QStringLiteral("DOMV.INI");
}

void TcrmEMailDatenDlg::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(2);
    m_leiste = new QToolBar(this);
    m_leiste->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    m_leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    haupt->addWidget(m_leiste);

    // Header: the two entry lines, the recipient table and the subject.
    m_kopf = new QWidget(this);
    m_kopf->setObjectName(QStringLiteral("PanelKopf"));
    auto* kopf = new QGridLayout(m_kopf);
    kopf->setContentsMargins(6, 4, 6, 4);
    kopf->setVerticalSpacing(3);
    m_anKnopf = new QPushButton(QStringLiteral("&An:"), m_kopf);
    m_anKnopf->setObjectName(QStringLiteral("cxButtonAn"));
    m_anKnopf->setAutoDefault(false);
    m_editAn = new QLineEdit(m_kopf);
    m_editAn->setObjectName(QStringLiteral("EditAn"));
    m_plusAn = new QToolButton(m_kopf);
    m_plusAn->setObjectName(QStringLiteral("cxButtonAnPlus"));
    m_plusAn->setText(QStringLiteral("+"));
    m_plusAn->setToolTip(QStringLiteral("Weitere Empfänger hinzufügen"));
    m_ccBcc = new QComboBox(m_kopf);
    m_ccBcc->setObjectName(QStringLiteral("ComboBoxCCBCC"));
    m_ccBcc->addItems({QStringLiteral(" An:"), QStringLiteral(" Cc:"), QStringLiteral(" Bcc:")});
    m_ccBcc->setCurrentIndex(MailEntwurf::Cc);
    m_editCc = new QLineEdit(m_kopf);
    m_editCc->setObjectName(QStringLiteral("EditCC"));
    m_plusCc = new QToolButton(m_kopf);
    m_plusCc->setObjectName(QStringLiteral("cxButtonCCPlus"));
    m_plusCc->setText(QStringLiteral("+"));
    m_plusCc->setToolTip(QStringLiteral("Weitere Empfänger hinzufügen"));
    m_empfaenger = new QTableWidget(0, 2, m_kopf);
    m_empfaenger->setObjectName(QStringLiteral("cxGridAn"));
    m_empfaenger->horizontalHeader()->hide();
    m_empfaenger->verticalHeader()->hide();
    m_empfaenger->horizontalHeader()->setStretchLastSection(true);
    m_empfaenger->setColumnWidth(0, 60);
    m_empfaenger->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_empfaenger->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_empfaenger->setSelectionMode(QAbstractItemView::SingleSelection);
    m_empfaenger->verticalHeader()->setDefaultSectionSize(20);
    m_entfernen = new QToolButton(m_kopf);
    m_entfernen->setObjectName(QStringLiteral("cxButtonEmpfaengerEntfernen"));
    m_entfernen->setText(QStringLiteral("–"));
    m_entfernen->setToolTip(QStringLiteral("Markierten Empfänger aus der Liste entfernen"));
    auto* betreffLabel = new QLabel(QStringLiteral("Betreff:"), m_kopf);
    m_betreff = new QLineEdit(m_kopf);
    m_betreff->setObjectName(QStringLiteral("edBetreff"));
    betreffLabel->setBuddy(m_betreff);
    m_quickTextAnzeigen = new QCheckBox(QStringLiteral("Quicktext anzeigen"), m_kopf);
    m_quickTextAnzeigen->setObjectName(QStringLiteral("cxCheckBoxQuickText"));
    kopf->addWidget(m_anKnopf, 0, 0);
    kopf->addWidget(m_editAn, 0, 1);
    kopf->addWidget(m_plusAn, 0, 2);
    kopf->addWidget(m_ccBcc, 1, 0);
    kopf->addWidget(m_editCc, 1, 1);
    kopf->addWidget(m_plusCc, 1, 2);
    kopf->addWidget(m_empfaenger, 2, 1);
    kopf->addWidget(m_entfernen, 2, 2, Qt::AlignTop);
    kopf->addWidget(betreffLabel, 3, 0);
    kopf->addWidget(m_betreff, 3, 1);
    kopf->addWidget(m_quickTextAnzeigen, 3, 2);
    haupt->addWidget(m_kopf);

    m_quickTextLeiste = new QWidget(this);
    m_quickTextLeiste->setObjectName(QStringLiteral("dxBarQuickText"));
    auto* qt = new QHBoxLayout(m_quickTextLeiste);
    qt->setContentsMargins(6, 0, 6, 0);
    for (int i = 0; i < 10; ++i) {
        auto* k = new QPushButton(m_quickTextLeiste);
        k->setObjectName(QStringLiteral("dxBarButtonQT%1").arg(i + 1));
        k->setAutoDefault(false);
        qt->addWidget(k);
        connect(k, &QPushButton::clicked, this, [this, i] { quickTextEinfuegen(i); });
        m_quickTexte[size_t(i)] = k;
    }
    auto* konfig = new QPushButton(QStringLiteral("Quicktext"), m_quickTextLeiste);
    konfig->setObjectName(QStringLiteral("dxBarButtonQuickTextKonfig"));
    konfig->setToolTip(QStringLiteral("Quicktext konfigurieren"));
    konfig->setAutoDefault(false);
    qt->addWidget(konfig);
    qt->addStretch();
    connect(konfig, &QPushButton::clicked, this, &TcrmEMailDatenDlg::quickTextKonfigurieren);
    haupt->addWidget(m_quickTextLeiste);

    m_editor = new QTextEdit(this);
    m_editor->setObjectName(QStringLiteral("Editor"));
    m_editor->setAcceptRichText(true);
    haupt->addWidget(m_editor, 1);

    m_anhangPanel = new QWidget(this);
    m_anhangPanel->setObjectName(QStringLiteral("PanelAnhang"));
    auto* anhang = new QHBoxLayout(m_anhangPanel);
    anhang->setContentsMargins(6, 0, 6, 0);
    m_anhangListe = new QListWidget(m_anhangPanel);
    m_anhangListe->setObjectName(QStringLiteral("lbAnhaenge"));
    m_anhangListe->setMaximumHeight(70);
    m_anhangListe->setFlow(QListView::LeftToRight);
    m_anhangListe->setWrapping(true);
    anhang->addWidget(m_anhangListe, 1);
    auto* anhangKnoepfe = new QVBoxLayout;
    auto* hinzu = new QPushButton(QStringLiteral("Anhang hinzufügen"), m_anhangPanel);
    hinzu->setObjectName(QStringLiteral("cxButtonAnhangHinzu"));
    hinzu->setAutoDefault(false);
    auto* weg = new QPushButton(QStringLiteral("Anhang entfernen"), m_anhangPanel);
    weg->setObjectName(QStringLiteral("cxButtonAnhangEntfernen"));
    weg->setAutoDefault(false);
    anhangKnoepfe->addWidget(hinzu);
    anhangKnoepfe->addWidget(weg);
    anhang->addLayout(anhangKnoepfe);
    haupt->addWidget(m_anhangPanel);

    m_absenderPanel = new QWidget(this);
    m_absenderPanel->setObjectName(QStringLiteral("PanelAbsender"));
    auto* absender = new QHBoxLayout(m_absenderPanel);
    absender->setContentsMargins(6, 0, 6, 0);
    absender->addWidget(new QLabel(QStringLiteral("Absender:"), m_absenderPanel));
    m_absender = new QComboBox(m_absenderPanel);
    m_absender->setObjectName(QStringLiteral("ComboBoxAbsender"));
    absender->addWidget(m_absender, 1);
    haupt->addWidget(m_absenderPanel);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("dxStatusBar1"));
    status->setSizeGripEnabled(false);
    m_statusEmpfaenger = new QLabel(status);
    m_statusEmpfaenger->setObjectName(QStringLiteral("StatusEmpfaenger"));
    m_statusAnhaenge = new QLabel(status);
    m_statusAnhaenge->setObjectName(QStringLiteral("StatusAnhaenge"));
    status->addWidget(m_statusEmpfaenger);
    status->addWidget(m_statusAnhaenge);
    haupt->addWidget(status);

    // The type-ahead hit list floats over the window below its line.
    m_treffer = new QTableWidget(0, 4, this);
    m_treffer->setObjectName(QStringLiteral("cxGridTreffer"));
    m_treffer->horizontalHeader()->hide();
    m_treffer->verticalHeader()->hide();
    m_treffer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treffer->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_treffer->setSelectionMode(QAbstractItemView::SingleSelection);
    m_treffer->setFocusPolicy(Qt::NoFocus);
    m_treffer->verticalHeader()->setDefaultSectionSize(20);
    m_treffer->horizontalHeader()->setStretchLastSection(true);
    m_treffer->hide();
    connect(m_treffer, &QTableWidget::cellClicked, this, [this](int zeile, int) { trefferUebernehmen(zeile); });

    leisteAufbauen(m_leiste);

    connect(m_plusAn, &QToolButton::clicked, this, [this] { plusKlick(m_editAn); });
    connect(m_plusCc, &QToolButton::clicked, this, [this] { plusKlick(m_editCc); });
    connect(m_anKnopf, &QPushButton::clicked, this, [this] { adressenWaehlen(m_editAn); });
    connect(m_entfernen, &QToolButton::clicked, this, &TcrmEMailDatenDlg::entfernenKlick);
    connect(hinzu, &QPushButton::clicked, this, &TcrmEMailDatenDlg::anhangHinzufuegen);
    connect(weg, &QPushButton::clicked, this, &TcrmEMailDatenDlg::anhangEntfernen);
    connect(m_anhangListe, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int i = m_anhangListe->row(item);
        if (i >= 0 && i < m_anhaenge.size())
            QDesktopServices::openUrl(QUrl::fromLocalFile(m_anhaenge.at(i)));
    });
    for (QLineEdit* zeile : {m_editAn, m_editCc}) {
        zeile->installEventFilter(this);
        connect(zeile, &QLineEdit::textChanged, this, [this, zeile] {
            if (m_bereit)
                SucheAdressen(zeile);
        });
        connect(zeile, &QLineEdit::editingFinished, this, &TcrmEMailDatenDlg::statusAktualisieren);
    }
    m_betreff->installEventFilter(this);
    connect(m_betreff, &QLineEdit::textChanged, this, &TcrmEMailDatenDlg::trefferVerbergen);
    connect(m_quickTextAnzeigen, &QCheckBox::toggled, this, [this](bool ein) {
        if (m_bereit)
            m_quickTextLeiste->setVisible(ein);
    });
    connect(m_absender, &QComboBox::currentIndexChanged, this, [this] { kontoAnwenden(); });
    connect(m_editor, &QTextEdit::textChanged, this, [this] {
        trefferVerbergen();
        if (m_bereit && m_automatisch->isChecked())
            m_spellTimer->start();
    });
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &TcrmEMailDatenDlg::editorZustand);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &TcrmEMailDatenDlg::editorZustand);
    kopfHoeheSetzen(MailEntwurf::kKopfOhneTabelle);
}

void TcrmEMailDatenDlg::leisteAufbauen(QToolBar* leiste)
{
    const auto aktion = [&](const char* name, const QString& text, const QKeySequence& taste, auto slot) {
        return Fensterleiste::aktion(leiste, this, name, text, taste, slot);
    };
    aktion("dxBarButtonSenden", QStringLiteral("&Senden"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { sendenKlick(); });
    aktion("dxBarButtonAbbruch", QStringLiteral("A&bbruch"), QKeySequence(Qt::CTRL | Qt::Key_B), [this] { reject(); });
    aktion("dxBarButtonAdressen", QStringLiteral("&Adressen"), {},
           [this] { adressenWaehlen(m_editAn->hasFocus() ? m_editAn : m_editCc); });
    aktion("dxBarButtonSignatur", QStringLiteral("Signatur"), {}, [this] { signaturEinfuegen(); });
    aktion("dxBarButtonAnhang", QStringLiteral("Anhang"), {}, [this] { anhangHinzufuegen(); });
    leiste->addSeparator();
    // The editing keys are the editor's own; the buttons only carry them out.
    aktion("dxBarButtonEinfuegen", QStringLiteral("Einfügen"), {}, [this] { m_editor->paste(); });
    aktion("dxBarButtonAusschneiden", QStringLiteral("Ausschneiden"), {}, [this] { m_editor->cut(); });
    aktion("dxBarButtonKopieren", QStringLiteral("Kopieren"), {}, [this] { m_editor->copy(); });
    aktion("dxBarButtonAllesMarkieren", QStringLiteral("Alles markieren"), {}, [this] { m_editor->selectAll(); });
    m_rueckgaengig = aktion("dxBarButtonRueckgaengig", QStringLiteral("Rückgängig"), {}, [this] { m_editor->undo(); });
    leiste->addSeparator();
    m_fett = aktion("dxBarButtonFett", QStringLiteral("Fett"), {}, [this](bool ein) {
        m_editor->setFontWeight(ein ? QFont::Bold : QFont::Normal);
    });
    m_kursiv = aktion("dxBarButtonKursiv", QStringLiteral("Kursiv"), {}, [this](bool ein) { m_editor->setFontItalic(ein); });
    m_unterstrichen = aktion("dxBarButtonUnterstrichen", QStringLiteral("Unterstrichen"), {},
                             [this](bool ein) { m_editor->setFontUnderline(ein); });
    for (QAction* a : {m_fett, m_kursiv, m_unterstrichen})
        a->setCheckable(true);
    aktion("dxBarButtonGroesser", QStringLiteral("Text groesser"), {}, [this] { schriftStufe(1); });
    aktion("dxBarButtonKleiner", QStringLiteral("Text kleiner"), {}, [this] { schriftStufe(-1); });
    const auto liste = [this](QTextListFormat::Style stil) {
        QTextCursor c = m_editor->textCursor();
        if (QTextList* l = c.currentList(); l && l->format().style() == stil) {
            // A second click ends the list for the block.
            QTextBlockFormat b = c.blockFormat();
            l->remove(c.block());
            b.setIndent(0);
            c.setBlockFormat(b);
            return;
        }
        c.createList(stil);
    };
    aktion("dxBarButtonNummerierung", QStringLiteral("Nummerierung"), {}, [liste] { liste(QTextListFormat::ListDecimal); });
    aktion("dxBarButtonAufzaehlung", QStringLiteral("Aufzählung"), {}, [liste] { liste(QTextListFormat::ListDisc); });
    aktion("dxBarButtonLinks", QStringLiteral("Linksbündig"), {}, [this] { m_editor->setAlignment(Qt::AlignLeft); });
    aktion("dxBarButtonZentriert", QStringLiteral("Zentriert"), {}, [this] { m_editor->setAlignment(Qt::AlignHCenter); });
    aktion("dxBarButtonRechts", QStringLiteral("Rechtsbündig"), {}, [this] { m_editor->setAlignment(Qt::AlignRight); });
    aktion("dxBarButtonBlocksatz", QStringLiteral("Blocksatz"), {}, [this] { m_editor->setAlignment(Qt::AlignJustify); });
    aktion("dxBarButtonHintergrund", QStringLiteral("Hintergrundfarbe"), {}, [this] {
        const QColor f = QColorDialog::getColor(Qt::yellow, this, QStringLiteral("Hintergrundfarbe"));
        if (f.isValid())
            m_editor->setTextBackgroundColor(f);
    });
    aktion("dxBarButtonTextfarbe", QStringLiteral("Textfarbe"), {}, [this] {
        const QColor f = QColorDialog::getColor(Qt::black, this, QStringLiteral("Textfarbe"));
        if (f.isValid())
            m_editor->setTextColor(f);
    });
    aktion("dxBarButtonSuchen", QStringLiteral("Suchen"), {}, [this] { suchen(); });
    auto* spell = new QToolButton(leiste);
    spell->setObjectName(QStringLiteral("dxBarSubItemRechtschreibung"));
    spell->setText(QStringLiteral("Rechtschreibprüfung"));
    spell->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(spell);
    QAction* starten = menu->addAction(QStringLiteral("Rechtschreibprüfung starten"));
    starten->setObjectName(QStringLiteral("dxBarButtonSpellStarten"));
    connect(starten, &QAction::triggered, this, &TcrmEMailDatenDlg::rechtschreibungStarten);
    m_automatisch = menu->addAction(QStringLiteral("Automatisch prüfen"));
    m_automatisch->setObjectName(QStringLiteral("dxBarButtonSpellAuto"));
    m_automatisch->setCheckable(true);
    connect(m_automatisch, &QAction::toggled, this, &TcrmEMailDatenDlg::automatischPruefen);
    spell->setMenu(menu);
    leiste->addWidget(spell);
    aktion("dxBarButtonHilfe", QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1), [] { showHelp(kHilfeKontext); });
}

// ---- Opening ----------------------------------------------------------------------

bool TcrmEMailDatenDlg::NewMail(const QString& betreff, const QString& textKoerper, const QString& htmlKoerper,
                                const QString& zitatKopf, const QStringList& an, const QStringList& cc, const QStringList& bcc,
                                const QStringList& anhaenge, bool sendNow, const QString& mailOrdner, QStringList& fehler,
                                int vorgangId)
{
    m_textKoerper = textKoerper;
    m_htmlKoerper = htmlKoerper;
    m_zitatKopf = zitatKopf;
    m_mailOrdner = mailOrdner;
    m_vorgangId = vorgangId;
    m_fehler.clear();
    m_bereit = false;
    // Accounts edited meanwhile are read again; the account chosen last stays chosen.
    const int i = m_absender->currentIndex();
    if (i >= 0 && i < m_kontoIds.size())
        kontenLaden(m_kontoIds.at(i).toInt());
    else
        LoadMailKonten();

    const MailEntwurf::Verteilung v = MailEntwurf::verteilen(an, cc, bcc);
    m_editAn->setText(v.zeile1);
    m_editCc->setText(v.zeile2);
    m_ccBcc->setCurrentIndex(v.zeile2.isEmpty() ? int(MailEntwurf::Cc) : v.zeile2Art);
    m_empfaenger->setRowCount(0);
    for (const MailEntwurf::Empfaenger& e : v.tabelle) {
        const int z = m_empfaenger->rowCount();
        m_empfaenger->insertRow(z);
        m_empfaenger->setItem(z, 0, new QTableWidgetItem(MailEntwurf::artText(e.art)));
        m_empfaenger->item(z, 0)->setData(Qt::UserRole, e.art);
        m_empfaenger->setItem(z, 1, new QTableWidgetItem(e.email));
    }
    kopfHoeheSetzen(v.kopfHoehe);
    m_betreff->setText(betreff);
    m_anhaenge = anhaenge;
    anhangListeFuellen();
    statusAktualisieren();

    bool ok;
    if (sendNow) {
        koerperSetzen();
        ok = SendMail();
    } else {
        ok = exec() == QDialog::Accepted;
    }
    fehler = m_fehler;
    // The thread belongs to this message alone.
    m_antwortAuf.clear();
    m_referenzen.clear();
    return ok;
}

void TcrmEMailDatenDlg::koerperSetzen()
{
    MailEntwurf::KoerperOptionen o;
    const CrmVars& v = crmVars();
    o.schrift = v.EMailFont;
    o.autoSignatur = v.EMailAutoSignatur;
    o.zitieren = v.EMailReplyAutoText;
    o.signatur = m_signatur;
    m_editor->clear();
    m_editor->setHtml(MailEntwurf::koerper(m_zitatKopf, m_htmlKoerper, m_textKoerper, o));
    QTextCursor c = m_editor->textCursor();
    c.movePosition(QTextCursor::Start);
    m_editor->setTextCursor(c);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Calibri")});
    f.setFontPointSize(12);
    m_editor->mergeCurrentCharFormat(f);
    m_editor->document()->clearUndoRedoStacks();
}

void TcrmEMailDatenDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_rechtschreibung)
        woerterbuecherLaden();
    m_anhangPanel->setVisible(!m_anhaenge.isEmpty());
    koerperSetzen();
    if (m_editAn->text().isEmpty())
        m_editAn->setFocus();
    else if (m_betreff->text().isEmpty())
        m_betreff->setFocus();
    else
        m_editor->setFocus();
    m_bereit = true;
}

void TcrmEMailDatenDlg::done(int r)
{
    // While a send runs the window stays; it closes itself when the send succeeded.
    if (m_sendet && r != QDialog::Accepted)
        return;
    m_spellTimer->stop();
    trefferVerbergen();
    m_bereit = false;
    QDialog::done(r);
}

// ---- Accounts -----------------------------------------------------------------------

void TcrmEMailDatenDlg::antwortAuf(const QString& messageId, const QStringList& referenzen)
{
    m_antwortAuf = messageId;
    m_referenzen = referenzen;
}

void TcrmEMailDatenDlg::LoadMailKonten()
{
    kontenLaden(IniFile(iniDatei()).readInteger(QStringLiteral("Voreinstellungen"),
                                                QStringLiteral("CRM_MAIL_KONTO_") + QString::number(Vars->AktMitarbeiterID), -1));
}

void TcrmEMailDatenDlg::kontenLaden(int gespeichert)
{
    m_dm.LoadEmailKonten(Vars->AktMitarbeiterID);
    Dataset& k = m_dm.dxMemDataEmailKonten;
    const QSignalBlocker sperre(m_absender);
    m_absender->clear();
    m_kontoIds.clear();
    int wahl = -1;
    for (k.first(); !k.eof(); k.next()) {
        m_absender->addItem(k.value(QStringLiteral("NAME")).toString() + QStringLiteral(" <")
                            + k.value(QStringLiteral("EMAIL")).toString() + u'>');
        m_kontoIds << k.value(QStringLiteral("ID")).toString();
        if (k.value(QStringLiteral("ID")).toInt() == gespeichert)
            wahl = int(m_kontoIds.size()) - 1;
    }
    if (wahl < 0 && !m_kontoIds.isEmpty())
        wahl = 0;
    m_absender->setCurrentIndex(wahl);
    const bool eines = m_kontoIds.size() == 1;
    m_absenderPanel->setVisible(!eines);
    m_absenderPanel->setFixedHeight(eines ? 6 : 38);
    kontoAnwenden();
}

void TcrmEMailDatenDlg::kontoAnwenden()
{
    const int i = m_absender->currentIndex();
    if (i < 0 || i >= m_kontoIds.size()) {
        m_auftrag.konto = {};
        m_signatur.clear();
        return;
    }
    Dataset& k = m_dm.dxMemDataEmailKonten;
    if (!k.locate(QStringLiteral("ID"), m_kontoIds.at(i).toInt()))
        return;
    m_auftrag.konto = MailEntwurf::kontoAusZeile(k);
    m_signatur = k.value(QStringLiteral("SIGNATUR")).toString();
}

// ---- Recipients ---------------------------------------------------------------------

int TcrmEMailDatenDlg::kopfHoehe() const
{
    return m_kopf->height();
}

void TcrmEMailDatenDlg::kopfHoeheSetzen(int hoehe)
{
    m_kopf->setFixedHeight(hoehe);
    const bool tabelle = hoehe == MailEntwurf::kKopfMitTabelle;
    m_empfaenger->setVisible(tabelle);
    m_entfernen->setVisible(tabelle);
}

QList<MailEntwurf::Empfaenger> TcrmEMailDatenDlg::tabelle() const
{
    QList<MailEntwurf::Empfaenger> l;
    for (int z = 0; z < m_empfaenger->rowCount(); ++z)
        l << MailEntwurf::Empfaenger{m_empfaenger->item(z, 0)->data(Qt::UserRole).toInt(), m_empfaenger->item(z, 1)->text()};
    return l;
}

bool TcrmEMailDatenDlg::AddEmpfaenger(QLineEdit* zeile, int art, bool leeren)
{
    const QString text = zeile->text().trimmed();
    if (!TVarsRoutines::ValidEMail(TVarsRoutines::MailAddrOnly(text))) {
        zeile->setFocus();
        return false;
    }
    for (int z = 0; z < m_empfaenger->rowCount(); ++z)
        if (m_empfaenger->item(z, 1)->text() == text) {
            if (leeren)
                zeile->clear();
            return true;
        }
    const int z = m_empfaenger->rowCount();
    m_empfaenger->insertRow(z);
    m_empfaenger->setItem(z, 0, new QTableWidgetItem(MailEntwurf::artText(art)));
    m_empfaenger->item(z, 0)->setData(Qt::UserRole, art);
    m_empfaenger->setItem(z, 1, new QTableWidgetItem(text));
    if (leeren)
        zeile->clear();
    statusAktualisieren();
    zeile->setFocus();
    return true;
}

void TcrmEMailDatenDlg::plusKlick(QLineEdit* zeile)
{
    if (zeile->text().trimmed().isEmpty()) {
        adressenWaehlen(zeile);
        return;
    }
    const int art = zeile == m_editAn ? int(MailEntwurf::An) : m_ccBcc->currentIndex();
    trefferVerbergen();
    AddEmpfaenger(zeile, art, true);
    kopfHoeheSetzen(m_empfaenger->rowCount() > 0 ? MailEntwurf::kKopfMitTabelle : MailEntwurf::kKopfOhneTabelle);
}

void TcrmEMailDatenDlg::adressenWaehlen(QLineEdit* zeile)
{
    TAdresseAuswahlForm picker(m_dm.database(), this);
    picker.Modus = 1;
    if (picker.exec() != QDialog::Accepted)
        return;
    const bool bereit = m_bereit;
    m_bereit = false; // the chosen text starts no search
    zeile->setText(picker.EMailAdresse);
    m_bereit = bereit;
    if (m_betreff->text().isEmpty())
        m_editor->setFocus();
    else
        m_betreff->setFocus();
    statusAktualisieren();
}

void TcrmEMailDatenDlg::entfernenKlick()
{
    const int z = m_empfaenger->currentRow();
    if (z >= 0)
        m_empfaenger->removeRow(z);
    if (m_empfaenger->rowCount() == 0)
        kopfHoeheSetzen(MailEntwurf::kKopfOhneTabelle);
    statusAktualisieren();
}

void TcrmEMailDatenDlg::statusAktualisieren()
{
    if (m_sendet)
        return;
    const int n = m_empfaenger->rowCount() + (m_editAn->text().isEmpty() ? 0 : 1) + (m_editCc->text().isEmpty() ? 0 : 1);
    m_statusEmpfaenger->setText(QStringLiteral(" Empfänger: ") + QString::number(n));
    m_statusAnhaenge->setText(QStringLiteral(" Anhänge: ") + QString::number(m_anhaenge.size()));
}

// ---- Type-ahead ---------------------------------------------------------------------

void TcrmEMailDatenDlg::SucheAdressen(QLineEdit* zeile)
{
    const QString text = zeile->text();
    m_trefferZeile = zeile;
    const QPoint unten = zeile->mapTo(this, QPoint(0, zeile->height()));
    m_treffer->setGeometry(unten.x(), unten.y(), std::max(zeile->width(), 480), 146);
    m_treffer->setRowCount(0);
    m_trefferListe.clear();
    if (text.isEmpty()) {
        m_treffer->hide();
        return;
    }
    m_trefferListe = MailEntwurf::adressenSuchen(m_dm.database(), text);
    if (m_trefferListe.isEmpty()) {
        m_treffer->hide();
        return;
    }
    m_treffer->setRowCount(int(m_trefferListe.size()));
    for (int z = 0; z < m_trefferListe.size(); ++z) {
        const MailEntwurf::Treffer& t = m_trefferListe.at(z);
        m_treffer->setItem(z, 0, new QTableWidgetItem(t.text));
        m_treffer->setItem(z, 1, new QTableWidgetItem(t.strOrt));
        m_treffer->setItem(z, 2, new QTableWidgetItem(MailEntwurf::typText(t.typ)));
        m_treffer->setItem(z, 3, new QTableWidgetItem());
    }
    m_treffer->resizeColumnToContents(0);
    m_treffer->selectRow(0);
    m_treffer->show();
    m_treffer->raise();
}

void TcrmEMailDatenDlg::trefferVerbergen()
{
    m_treffer->hide();
    m_trefferListe.clear();
}

void TcrmEMailDatenDlg::trefferUebernehmen(int zeile)
{
    if (!m_trefferZeile || zeile < 0 || zeile >= m_trefferListe.size())
        return;
    const bool bereit = m_bereit;
    m_bereit = false;
    m_trefferZeile->setText(m_trefferListe.at(zeile).text);
    m_bereit = bereit;
    trefferVerbergen();
    m_betreff->setFocus();
}

bool TcrmEMailDatenDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == m_betreff) {
        if (k->key() == Qt::Key_Tab) {
            m_editor->setFocus();
            return true;
        }
        return false;
    }
    if (o != m_editAn && o != m_editCc)
        return QDialog::eventFilter(o, e);
    const bool sichtbar = m_treffer->isVisible();
    switch (k->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (sichtbar) {
            const int z = std::clamp(m_treffer->currentRow() + (k->key() == Qt::Key_Down ? 1 : -1), 0, m_treffer->rowCount() - 1);
            m_treffer->selectRow(z);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (sichtbar)
            trefferUebernehmen(m_treffer->currentRow());
        else
            m_betreff->setFocus();
        return true;
    case Qt::Key_Escape:
        if (sichtbar) {
            trefferVerbergen();
            return true;
        }
        return false;
    case Qt::Key_Tab:
        trefferVerbergen();
        m_betreff->setFocus();
        return true;
    default:
        return false;
    }
}

// ---- Attachments --------------------------------------------------------------------

void TcrmEMailDatenDlg::anhangListeFuellen()
{
    m_anhangListe->clear();
    for (const QString& pfad : m_anhaenge) {
        auto* item = new QListWidgetItem(QFileInfo(pfad).fileName(), m_anhangListe);
        item->setData(Qt::UserRole, MailSeite::AnhangBild(pfad));
        item->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    }
}

void TcrmEMailDatenDlg::anhangHinzufuegen()
{
    const QStringList gewaehlt = dateiAuswahl() ? dateiAuswahl()(this) : QStringList();
    for (const QString& pfad : gewaehlt)
        if (!m_anhaenge.contains(pfad))
            m_anhaenge << pfad;
    anhangListeFuellen();
    statusAktualisieren();
    m_anhangPanel->setVisible(!m_anhaenge.isEmpty());
}

void TcrmEMailDatenDlg::anhangEntfernen()
{
    if (m_anhaenge.isEmpty()) {
        MsgDlg(QStringLiteral("Kein Eintrag. Löschen nicht möglich."), MsgKind::Information);
        return;
    }
    const int i = m_anhangListe->currentRow();
    if (i < 0)
        return;
    m_anhaenge.removeAt(i);
    anhangListeFuellen();
    statusAktualisieren();
    if (!m_anhaenge.isEmpty())
        m_anhangListe->setCurrentRow(0);
}

// ---- Signature and quick texts ----------------------------------------------------------

void TcrmEMailDatenDlg::signaturEinfuegen()
{
    m_editor->textCursor().insertHtml(MailEntwurf::signaturBlock(crmVars().EMailFont, m_signatur));
}

void TcrmEMailDatenDlg::LoadQuickTexts()
{
    for (QPushButton* k : m_quickTexte)
        k->hide();
    const QList<CrmEintragRegeln::QuickText> texte = CrmEintragRegeln::QuickTexte(Vars ? Vars->QuickTexteEMail : QStringList());
    for (int i = 0; i < texte.size(); ++i) {
        m_quickTexte[size_t(i)]->setText(texte.at(i).caption);
        m_quickTexte[size_t(i)]->show();
    }
}

void TcrmEMailDatenDlg::quickTextEinfuegen(int n)
{
    const QList<CrmEintragRegeln::QuickText> texte = CrmEintragRegeln::QuickTexte(Vars ? Vars->QuickTexteEMail : QStringList());
    if (n < 0 || n >= texte.size())
        return;
    QString text = texte.at(n).text;
    text.replace(QStringLiteral("«Datum»"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    text.replace(QStringLiteral("«Zeit»"), QTime::currentTime().toString(QStringLiteral("hh:mm")));
    m_editor->textCursor().insertHtml(MailEntwurf::signaturBlock(crmVars().EMailFont, text));
}

void TcrmEMailDatenDlg::quickTextKonfigurieren()
{
    TcrmEinstellungenForm einstellungen(m_dm.database(), this);
    einstellungen.quickTextSeite(0);
    einstellungen.exec();
    LoadQuickTexts();
}

// ---- Editing ---------------------------------------------------------------------------

void TcrmEMailDatenDlg::editorZustand()
{
    const QTextCharFormat f = m_editor->currentCharFormat();
    m_fett->setChecked(f.fontWeight() >= QFont::Bold);
    m_kursiv->setChecked(f.fontItalic());
    m_unterstrichen->setChecked(f.fontUnderline());
    m_rueckgaengig->setEnabled(m_editor->document()->isUndoAvailable());
}

void TcrmEMailDatenDlg::schriftStufe(int schritt)
{
    // The HTML font sizes 1 to 7 in points.
    static const int stufen[] = {8, 10, 12, 14, 18, 24, 36};
    const qreal jetzt = m_editor->currentCharFormat().fontPointSize() > 0 ? m_editor->currentCharFormat().fontPointSize()
                                                                          : m_editor->font().pointSizeF();
    int i = 0;
    while (i < 6 && stufen[i] < jetzt)
        ++i;
    i = std::clamp(i + schritt, 0, 6);
    m_editor->setFontPointSize(stufen[i]);
}

void TcrmEMailDatenDlg::suchen()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("Suchen"), QStringLiteral("Suchen nach:"), QLineEdit::Normal, {}, &ok);
    if (ok && !text.isEmpty() && !m_editor->find(text)) {
        m_editor->moveCursor(QTextCursor::Start);
        if (!m_editor->find(text))
            MsgDlg(u'"' + text + QStringLiteral("\" wurde nicht gefunden."), MsgKind::Information);
    }
}

// ---- Spell check -------------------------------------------------------------------------

bool TcrmEMailDatenDlg::CheckWoerterbuch(bool still)
{
    if (Rechtschreibung::woerterbuchVorhanden())
        return true;
    if (!still)
        MsgDlg(Rechtschreibung::fehltText(), MsgKind::Error);
    return false;
}

void TcrmEMailDatenDlg::rechtschreibungStarten()
{
    if (!CheckWoerterbuch(false))
        return;
    woerterbuecherLaden();
    if (!m_rechtschreibung->geladen() && !m_rechtschreibung->ladeFehler().isEmpty()) {
        MsgDlg(m_rechtschreibung->ladeFehler(), MsgKind::Error);
        return;
    }
    RechtschreibMarken::dialog(m_editor, *m_rechtschreibung, this);
    if (m_marken)
        m_marken->rehighlight();
}

void TcrmEMailDatenDlg::woerterbuecherLaden()
{
    if (!m_rechtschreibung)
        m_rechtschreibung = std::make_unique<Rechtschreibung>();
    if (m_rechtschreibung->geladen())
        return;
    m_rechtschreibung->laden(UserDatenPfad + QStringLiteral("Spell.cfg"));
    if (m_marken)
        m_marken->rehighlight();
}

void TcrmEMailDatenDlg::automatischPruefen(bool ein)
{
    if (!m_bereit)
        return;
    if (ein && !CheckWoerterbuch(false)) {
        const QSignalBlocker sperre(m_automatisch);
        m_automatisch->setChecked(false);
    }
    IniFile ini(iniDatei());
    ini.writeBool(QStringLiteral("SPELLEMAIL"), QStringLiteral("EINAUS"), m_automatisch->isChecked());
}

// ---- Sending -------------------------------------------------------------------------------

void TcrmEMailDatenDlg::setSendeModus(bool senden)
{
    m_leiste->setEnabled(!senden);
    m_kopf->setEnabled(!senden);
    m_editor->setReadOnly(senden);
    m_anhangPanel->setEnabled(!senden);
    m_absenderPanel->setEnabled(!senden);
}

QString TcrmEMailDatenDlg::html() const
{
    return m_editor->toHtml();
}

bool TcrmEMailDatenDlg::SendMail()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool sanduhr = true;
    const auto ende = [](bool ok) {
        QApplication::restoreOverrideCursor();
        return ok;
    };
    // Pending entries of the two lines join the recipients of this send; the table
    // itself stays as the user left it, so a corrected line after a failed send
    // does not leave its former text behind among the recipients.
    QList<MailEntwurf::Empfaenger> empfaenger = tabelle();
    const std::pair<QLineEdit*, int> zeilen[] = {{m_editAn, MailEntwurf::An}, {m_editCc, m_ccBcc->currentIndex()}};
    for (const auto& [zeile, art] : zeilen) {
        const QString text = zeile->text().trimmed();
        if (text.isEmpty())
            continue;
        if (!TVarsRoutines::ValidEMail(TVarsRoutines::MailAddrOnly(text))) {
            zeile->setFocus();
            return ende(false);
        }
        if (std::none_of(empfaenger.cbegin(), empfaenger.cend(), [&](const MailEntwurf::Empfaenger& e) { return e.email == text; }))
            empfaenger << MailEntwurf::Empfaenger{art, text};
    }
    if (empfaenger.isEmpty()) {
        m_editAn->setFocus();
        QApplication::restoreOverrideCursor();
        MsgDlg(QStringLiteral("Bitte einen Empfänger eingeben."), MsgKind::Information);
        return false;
    }
    MailEntwurf::Auftrag a = m_auftrag;
    a.absenderText = m_absender->currentText();
    a.empfaenger = empfaenger;
    a.betreff = m_betreff->text();
    a.html = m_editor->toHtml();
    a.text = m_editor->toPlainText();
    a.antwortAuf = m_antwortAuf;
    a.referenzen = m_referenzen;
    a.anhaenge = m_anhaenge;
    a.mailOrdner = m_mailOrdner;
    a.mitarbeiterId = Vars->AktMitarbeiterID;
    a.vorgangId = m_vorgangId;

    MailEntwurf::Rueckmeldung r;
    r.beginn = [this, &sanduhr](qint64 gesamt) {
        m_fortschritt = new TcrmMail_ProgressForm(this);
        m_fortschritt->setAttribute(Qt::WA_DeleteOnClose, false);
        setSendeModus(true);
        m_fortschritt->Gesamt()->setMaximum(int(std::min<qint64>(gesamt, INT_MAX)));
        m_fortschritt->Gesamt()->setValue(0);
        QApplication::restoreOverrideCursor();
        sanduhr = false;
        m_fortschritt->show();
        QCoreApplication::processEvents();
    };
    r.fortschritt = [this](qint64 geschrieben) {
        if (!m_fortschritt || !m_fortschritt->isVisible())
            return true;
        m_fortschritt->Gesamt()->setValue(int(std::min<qint64>(geschrieben, m_fortschritt->Gesamt()->maximum())));
        QCoreApplication::processEvents();
        return !m_fortschritt->Abbruch;
    };
    const MailEntwurf::Ergebnis e = MailEntwurf::senden(a, r);
    m_fehler << e.fehler;
    if (m_fortschritt) {
        m_fortschritt->hide();
        delete m_fortschritt;
        setSendeModus(false);
    }
    if (sanduhr)
        QApplication::restoreOverrideCursor();
    // The mail store is files; the shared transaction still ends its unit here.
    m_dm.database().commitRetaining();
    return m_fehler.isEmpty() && e.gesendet;
}

void TcrmEMailDatenDlg::sendenKlick()
{
    m_sendet = true;
    if (SendMail())
        accept();
    else if (!m_fehler.isEmpty()) {
        MsgDlg(QStringLiteral("Fehler beim Versenden der Nachricht.\n\n") + m_fehler.join(u'\n'), MsgKind::Information);
        m_fehler.clear();
    }
    m_sendet = false;
}

}
