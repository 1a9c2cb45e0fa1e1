#include "crm/ui/TFrameMail.h"
#include "crm/ui/TFrameTermine.h"
#include "crm/ui/CrmListenAktionen.h"
#include "crm/ui/Seitenlistenbereich.h"
#include "crm/ui/CrmListenMenu.h"

#include "core/CommandRegistry.h"
#include "core/FileWrite.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/ui/GruppierteListe.h"
#include "crm/CrmVars.h"
#include "crm/MailHolen.h"
#include "crm/MailOrdnerAktionen.h"
#include "crm/MailReorganisation.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/SichereHtmlAnsicht.h"
#include "crm/ui/TEMailShowForm.h"
#include "crm/ui/TcrmAnrufEditForm.h"
#include "crm/ui/TcrmAufgabeEditForm.h"
#include "crm/ui/TcrmEMailDatenDlg.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmFrameUeberblick.h"
#include "crm/ui/TcrmEMailArchivForm.h"
#include "crm/ui/TcrmMail_ProgressForm.h"
#include "crm/ui/TcrmVorgangAuswahlForm.h"
#include "crm/ui/TcrmVorgangEditForm.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QMenu>
#include <QMimeData>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTextCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace domv {

namespace {

// Columns of the message list, by position.
enum MailSpalte {
    cPrioritaet = 0,
    cStatus,
    cBetreff,
    cAnhang,
    cVon,
    cAn,
    cDatum,
    cGroesse,
    cMsgId,
    cRecId,
    cKategorie,
    cOnr,
    cBknr,
    cEknr,
    cKknr,
    cAnzahl
};
const char* const kMailIndexSpalten[cAnzahl] = {"PRIORITAET", "STATUS",  "BETREFF",      "ANHANG_ANZ", "VON",
                                           "AN",         "DATUM",   "GROESSE",      "MSG_ID",     "",
                                           "KATEGORIE_ID", "ONR",   "BKNR",         "EKNR",       "KKNR"};
constexpr int kMailRolleZeile = Qt::UserRole;
constexpr int kMailRollePfad = Qt::UserRole;
constexpr int kMailRolleBenutzer = Qt::UserRole + 1;

QPointer<TFrameMail>& mailSeiteEinzige()
{
    static QPointer<TFrameMail> f;
    return f;
}

struct MailSanduhr {
    MailSanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~MailSanduhr() { QApplication::restoreOverrideCursor(); }
};

// TVars.ListeLaedt for the length of a block.
struct ListeLaedtSperre {
    bool vorher;
    ListeLaedtSperre()
        : vorher(crmVars().ListeLaedt)
    {
        crmVars().ListeLaedt = true;
    }
    ~ListeLaedtSperre() { crmVars().ListeLaedt = vorher; }
};

QString mailMarkeFlag(int p)
{
    return p == 2 ? QStringLiteral("\u2691") : QString();
}

QString mailMarkeStatus(int s)
{
    switch (s) {
    case 0:
        return QStringLiteral("\u2709");
    case 2:
        return QStringLiteral("\u21A9");
    case 3:
        return QStringLiteral("\u21AA");
    default:
        return {};
    }
}

}

// The folder tree takes folders dragged inside it and messages dragged from the list.
class OrdnerBaum : public QTreeWidget {
public:
    OrdnerBaum(TFrameMail& seite, QWidget* parent)
        : QTreeWidget(parent)
        , m_seite(seite)
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (e->source() == this || e->source() == m_seite.m_liste)
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* e) override
    {
        if ((e->source() == this || e->source() == m_seite.m_liste) && itemAt(e->position().toPoint()))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dropEvent(QDropEvent* e) override
    {
        QTreeWidgetItem* ziel = itemAt(e->position().toPoint());
        // The tree is rebuilt by the page itself; Qt must not move any node.
        e->setDropAction(Qt::IgnoreAction);
        e->accept();
        if (!ziel)
            return;
        if (e->source() == this)
            m_seite.ordnerZiehen(currentItem(), ziel);
        else
            m_seite.nachrichtenZiehen(ziel);
    }

private:
    TFrameMail& m_seite;
};

TFrameMail* TFrameMail::instanz()
{
    return mailSeiteEinzige();
}

TFrameMail::Verfassen& TFrameMail::verfassen()
{
    static Verfassen v = [](const MailSeite::Zitat& z, const QString& wurzel) { return TcrmEMailDatenDlg::zitatVerfassen(z, wurzel, -1); };
    return v;
}

TFrameMail::Eingabe& TFrameMail::eingabe()
{
    static Eingabe e = [](const QString& titel, const QString& frage, QString& text) {
        bool ok = false;
        const QString t = QInputDialog::getText(QApplication::activeWindow(), titel, frage, QLineEdit::Normal, text, &ok);
        if (ok)
            text = t;
        return ok;
    };
    return e;
}

std::function<bool(QPrinter&)>& TFrameMail::druckDialog()
{
    static std::function<bool(QPrinter&)> d = [](QPrinter& p) {
        QPrintDialog dlg(&p, QApplication::activeWindow());
        return dlg.exec() == QDialog::Accepted;
    };
    return d;
}

TFrameMail::TFrameMail(TcrmFormMain* crm, Database& db, const QString& wurzel, QWidget* parent)
    : QWidget(parent)
    , m_crm(crm)
    , m_db(db)
    , m_wurzel(MailStore::ordnerPfad(wurzel))
{
    setObjectName(QStringLiteral("FrameMail"));
    mailSeiteEinzige() = this;
    aufbauen();
    if (m_crm)
        m_holen = m_crm->mailHolen();
    if (m_holen) {
        if (MailHolen* h = m_holen.data()) {
            h->vorDemAbruf = [this] { indexSpeichern(); };
            h->zeilenUebernehmen = [this](const QList<QStringList>& zeilen) {
                QTreeWidgetItem* k = m_baum->currentItem();
                if (!m_indexGeladen || !k || !istPosteingang(k))
                    return false;
                for (const QStringList& z : zeilen) {
                    const int n = m_index.anfuegen();
                    for (int i = 0; i < z.size() && i < MailStore::Index::spalten().size(); ++i)
                        m_index.setzen(n, MailStore::Index::spalten().at(i), z.at(i));
                }
                IndexGeaendert = true;
                indexSpeichern();
                return true;
            };
            connect(h, &MailHolen::status, this, [this](const QString& t) { statusSetzen(t); });
            connect(h, &MailHolen::fertig, this, [this](int, const QString&) {
                HolenLaeuft = 0;
                if (const int zeile = fokusZeile(); zeile >= 0)
                    FokusMsgID = m_index.wert(zeile, QStringLiteral("MSG_ID"));
                RefreshMailListe();
            });
        }
    }
    CreateStandardFolders();
}

TFrameMail::~TFrameMail()
{
    indexSpeichern();
    // The fetch outlives the page when the CRM window goes: it no longer hands rows here.
    if (m_holen) {
        m_holen->vorDemAbruf = {};
        m_holen->zeilenUebernehmen = {};
    }
    if (TEMailShowForm* v = TEMailShowForm::instanz())
        v->setZuordnen({});
}

void TFrameMail::aufbauen()
{
    auto* haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("cxSplitterMail"));
    haupt->addWidget(split);

    // ---- Folder tree with its bar ----
    auto* links = new QWidget(split);
    auto* ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    m_baum = new OrdnerBaum(*this, links);
    m_baum->setObjectName(QStringLiteral("tvMailsOrdner"));
    m_baum->setHeaderHidden(true);
    m_baum->setContextMenuPolicy(Qt::CustomContextMenu);
    ll->addWidget(m_baum, 1);
    // The folder commands below the tree, in two rows so that they fit its width.
    auto* baumLeiste = new QWidget(links);
    baumLeiste->setObjectName(QStringLiteral("dxBarDockControlOrdner"));
    auto* bl = new QGridLayout(baumLeiste);
    bl->setContentsMargins(2, 2, 2, 2);
    bl->setSpacing(2);
    int platz = 0;
    const auto baumBefehl = [&](const char* name, const QString& text, const QString& hinweis, void (TFrameMail::*slot)()) {
        auto* a = new QAction(text, baumLeiste);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hinweis);
        connect(a, &QAction::triggered, this, slot);
        auto* b = new QToolButton(baumLeiste);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        bl->addWidget(b, platz / 2, platz % 2);
        ++platz;
        return a;
    };
    baumBefehl("btnTreeHzf", QStringLiteral("Neuer Ordner"), QStringLiteral("Neuer Ordner"), &TFrameMail::neuerOrdner);
    baumBefehl("btnTreeLoe", QStringLiteral("Ordner löschen"), QStringLiteral("Ordner löschen"), &TFrameMail::ordnerLoeschen);
    baumBefehl("dxBarButtonordnerUmbenennen", QStringLiteral("Umbenennen"), QStringLiteral("Ausgewählten Ordner umbenennen"),
               &TFrameMail::ordnerUmbenennen);
    ll->addWidget(baumLeiste);
    connect(m_baum, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* k) {
        if (!k)
            return;
        ordnerZeigen(k);
        if (m_liste->topLevelItemCount())
            nachrichtZeigen();
    });
    connect(m_baum, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // A right click selects the node under the mouse; beside the nodes nothing.
        if (QTreeWidgetItem* k = m_baum->itemAt(p))
            m_baum->setCurrentItem(k);
    });

    // ---- Middle: commands, list, preview ----
    auto* mitte = new QWidget(split);
    auto* ml = new QVBoxLayout(mitte);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(1);
    auto* leiste = new QToolBar(mitte);
    leiste->setObjectName(QStringLiteral("dxBarManagerMailBar"));
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ml->addWidget(leiste);
    const auto befehl = [this](QWidget* ort, const char* name, const QString& text, auto slot, bool nurMitZeilen,
                               const QKeySequence& taste = {}) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!taste.isEmpty()) {
            a->setShortcut(taste);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        connect(a, &QAction::triggered, this, slot);
        if (ort)
            ort->addAction(a);
        if (nurMitZeilen)
            m_listenBefehle << a;
        return a;
    };
    befehl(leiste, "dxBarButtonEMailNeu", QStringLiteral("&Neu"), [this] {
        if (QTreeWidgetItem* k = m_baum->currentItem(); k && k->text(0) == MailStore::kGesendet && m_baum->topLevelItemCount())
            m_baum->setCurrentItem(m_baum->topLevelItem(0));
        MailVerfassen(MailSeite::Neu);
    }, false);
    m_antworten = befehl(leiste, "dxBarButtonEMAilAntworten", QStringLiteral("&Antworten"), [this] { MailVerfassen(MailSeite::Antworten); }, true);
    QAction* allen = befehl(leiste, "dxBarButtonAllenAntworten", QStringLiteral("Allen Antworten"),
                            [this] { MailVerfassen(MailSeite::AllenAntworten); }, true);
    QAction* weiter = befehl(leiste, "dxBarButtonWeiterleiten", QStringLiteral("&Weiterleiten"),
                             [this] { MailVerfassen(MailSeite::Weiterleiten); }, true);
    QAction* loeschenA = befehl(leiste, "dxBarButtonLoeschen", QStringLiteral("&Löschen"), [this] { loeschen(); }, true,
                                QKeySequence(Qt::Key_Delete));
    befehl(leiste, "dxBarButtonEMailPrint", QStringLiteral("Drucken"), [this] { drucken(); }, false);
    befehl(leiste, "mMailsholen", QStringLiteral("Abrufen"), [this] {
        if (m_holen && Vars && m_holen->StartMailHolen(m_db, Vars->AktMitarbeiterID, m_wurzel, false))
            HolenLaeuft = 1;
    }, false);
    m_papierkorbLeeren = befehl(this, "dxBarButtonPapierkorbDel", QStringLiteral("Papierkorb leeren"), [this] { papierkorbLeeren(); }, true,
                                QKeySequence(Qt::CTRL | Qt::Key_Delete));
    m_ungelesen = befehl(nullptr, "dxBarButtonAlsUngelesenMarkieren", QStringLiteral("Als ungelesen markieren"),
                         [this] { alsUngelesenMarkieren(); }, true);
    m_kennzeichnen = befehl(nullptr, "dxBarButtonKennzeichnen", QStringLiteral("Kennzeichnen"), [this] { kennzeichnen(); }, true);
    QAction* inTerminA = befehl(nullptr, "dxBarButtonUmwandelninTermin", QStringLiteral("...in Termin"), [this] { inTermin(); }, true);
    QAction* inAufgabeA = befehl(nullptr, "dxBarButtonUmwandelnInAufgabe", QStringLiteral("...inAufgabe"), [this] { inAufgabe(); }, true);
    QAction* inVorgangA = befehl(nullptr, "dxBarButtonUmwandelnInVorgang", QStringLiteral("...in Vorgang"), [this] { inVorgang(); }, true);
    QAction* zuVorgangA = befehl(nullptr, "dxBarButtonZuVorgang", QStringLiteral("Zu Vorgang"), [this] { ZuVorgang(); }, true);

    m_kategorie = new QComboBox(this);
    m_kategorie->setObjectName(QStringLiteral("dxBarImageComboKategorie"));
    m_kategorie->setToolTip(QStringLiteral("Kategorisieren:"));
    auto* aktion = new QToolButton(leiste);
    aktion->setObjectName(QStringLiteral("dxBarSubItemAktion"));
    aktion->setText(QStringLiteral("Aktion"));
    aktion->setPopupMode(QToolButton::InstantPopup);
    auto* aktionMenue = new QMenu(aktion);
    aktionMenue->addAction(m_ungelesen);
    aktionMenue->addAction(m_kennzeichnen);
    aktionMenue->addSeparator();
    aktionMenue->addAction(inTerminA);
    aktionMenue->addAction(inAufgabeA);
    aktionMenue->addAction(inVorgangA);
    aktionMenue->addAction(zuVorgangA);
    aktion->setMenu(aktionMenue);
    connect(aktionMenue, &QMenu::aboutToShow, this, &TFrameMail::popupVorbereiten);
    leiste->addWidget(aktion);
    // Categories and filters in a second row below the commands.
    auto* filterLeiste = new QToolBar(mitte);
    filterLeiste->setObjectName(QStringLiteral("dxBarManagerMailFilter"));
    filterLeiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ml->addWidget(filterLeiste);
    filterLeiste->addWidget(new QLabel(QStringLiteral(" Kategorisieren: "), filterLeiste));
    filterLeiste->addWidget(m_kategorie);
    filterLeiste->addSeparator();
    filterLeiste->addWidget(new QLabel(QStringLiteral("Filtern: "), filterLeiste));
    const auto filterKnopf = [&](const char* name, const QString& text) {
        QAction* a = filterLeiste->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        return a;
    };
    m_filterMarkiert = filterKnopf("dxBarButtonFilterMarkiert", QStringLiteral("Markierte"));
    m_filterNeu = filterKnopf("dxBarButtonFilterNeu", QStringLiteral("Neue"));
    m_filterAnhaenge = filterKnopf("dxBarButtonFilterAnhaenge", QStringLiteral("Anhänge"));
    m_filterKategorie = new QCheckBox(QStringLiteral("Kategorie"), filterLeiste);
    m_filterKategorie->setObjectName(QStringLiteral("dxBarCheckKategorie"));
    filterLeiste->addWidget(m_filterKategorie);
    m_kategorieFilter = new QComboBox(filterLeiste);
    m_kategorieFilter->setObjectName(QStringLiteral("dxBarImageComboKategorieFilter"));
    filterLeiste->addWidget(m_kategorieFilter);
    for (const CrmVars::Kategorie& k : crmVars().CRMKategorien) {
        m_kategorie->addItem(k.BEZEICHNUNG, k.ID);
        m_kategorieFilter->addItem(k.BEZEICHNUNG, k.ID);
    }
    m_kategorie->setCurrentIndex(-1);
    m_kategorieFilter->setCurrentIndex(-1);
    // One of "Markierte", "Neue", "Anhänge" at a time, or none.
    for (QAction* f : {m_filterMarkiert, m_filterNeu, m_filterAnhaenge})
        connect(f, &QAction::triggered, this, [this, f](bool an) {
            if (an)
                for (QAction* g : {m_filterMarkiert, m_filterNeu, m_filterAnhaenge})
                    if (g != f)
                        g->setChecked(false);
            if (const int z = fokusZeile(); z >= 0)
                FokusMsgID = m_index.wert(z, QStringLiteral("MSG_ID"));
            RefreshMailListe();
        });
    connect(m_filterKategorie, &QCheckBox::toggled, this, [this] {
        if (const int z = fokusZeile(); z >= 0)
            FokusMsgID = m_index.wert(z, QStringLiteral("MSG_ID"));
        RefreshMailListe();
    });
    connect(m_kategorieFilter, &QComboBox::activated, this, [this] {
        if (!m_filterKategorie->isChecked())
            m_filterKategorie->setChecked(true);
        else
            RefreshMailListe();
    });
    connect(m_kategorie, &QComboBox::activated, this, [this](int i) {
        if (listenBereit())
            kategorisieren(m_kategorie->itemData(i).toInt());
    });

    auto* listenSplit = new QSplitter(Qt::Vertical, mitte);
    ml->addWidget(listenSplit, 1);
    m_liste = new QTreeWidget(listenSplit);
    m_liste->setObjectName(QStringLiteral("gridMailsTableView1"));
    m_liste->setRootIsDecorated(false);
    m_liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setDragEnabled(true);
    m_liste->setDragDropMode(QAbstractItemView::DragOnly);
    m_liste->setUniformRowHeights(true);
    m_liste->setColumnCount(cAnzahl);
    m_liste->setHeaderLabels({QString(), QString(), QStringLiteral("Betreff"), QString(), QStringLiteral("Von"), QStringLiteral("Empfänger"),
                              QStringLiteral("Datum"), QStringLiteral("Größe"), QString(), QString(), QString(), QString(), QString(),
                              QString(), QString()});
    for (int c : {cMsgId, cRecId, cOnr, cBknr, cEknr, cKknr})
        m_liste->setColumnHidden(c, true);
    m_liste->setColumnHidden(cAn, true);
    m_liste->setColumnWidth(cPrioritaet, 20);
    m_liste->setColumnWidth(cStatus, 24);
    m_liste->setColumnWidth(cBetreff, 260);
    m_liste->setColumnWidth(cAnhang, 22);
    m_liste->setColumnWidth(cVon, 180);
    m_liste->setColumnWidth(cAn, 180);
    m_liste->setColumnWidth(cDatum, 120);
    m_liste->setColumnWidth(cKategorie, 20);
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    // A folder of thousands of messages shows its first screen at once; the
    // rows after it follow on the event loop.
    m_zeigenTimer = new QTimer(this);
    m_zeigenTimer->setSingleShot(true);
    m_zeigenTimer->setInterval(0);
    connect(m_zeigenTimer, &QTimer::timeout, this, [this] { weitereZeigen(false); });
    // Selecting all with the keyboard takes the rows still to come as well.
    m_liste->installEventFilter(this);
    connect(m_liste, &QTreeWidget::currentItemChanged, this, [this] { nachrichtZeigen(); });
    connect(m_liste, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int spalte) {
        if (spalte == cPrioritaet)
            flagKlick(m_liste->indexOfTopLevelItem(it));
    });
    connect(m_liste, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int spalte) {
        if (spalte != cPrioritaet)
            nachrichtOeffnen();
    });
    auto* popup = new QMenu(m_liste);
    popup->setObjectName(QStringLiteral("PopupMenuMails"));
    popup->addSection(QStringLiteral("Aktion:"));
    popup->addActions({m_antworten, allen, weiter, loeschenA, m_papierkorbLeeren});
    popup->addSection(QStringLiteral("Markieren:"));
    popup->addActions({m_ungelesen, m_kennzeichnen});
    popup->addSection(QStringLiteral("Umwandeln"));
    popup->addActions({inTerminA, inAufgabeA, inVorgangA});
    popup->addSection(QStringLiteral("Zuordnen"));
    popup->addAction(zuVorgangA);
    connect(m_liste, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& p) {
        popupVorbereiten();
        popup->popup(m_liste->viewport()->mapToGlobal(p));
    });

    auto* vorschau = new QWidget(listenSplit);
    auto* vl = new QVBoxLayout(vorschau);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->setSpacing(1);
    m_kopf = new QWidget(vorschau);
    m_kopf->setObjectName(QStringLiteral("PanelHeader"));
    m_kopf->setAutoFillBackground(true);
    auto* k = new QGridLayout(m_kopf);
    k->setContentsMargins(6, 2, 12, 2);
    k->setVerticalSpacing(1);
    const auto zeile = [&](int z, const QString& titel, const char* name) {
        auto* t = new QLabel(titel, m_kopf);
        auto* w = new QLabel(m_kopf);
        w->setObjectName(QString::fromLatin1(name));
        w->setTextFormat(Qt::PlainText);
        w->setTextInteractionFlags(Qt::TextSelectableByMouse);
        k->addWidget(t, z, 0);
        k->addWidget(w, z, 1);
        return std::pair{t, w};
    };
    m_von = zeile(0, QStringLiteral("Von:"), "LabelVon").second;
    m_betreff = zeile(1, QStringLiteral("Betreff:"), "LabelBetreff").second;
    QFont fett = m_betreff->font();
    fett.setBold(true);
    m_betreff->setFont(fett);
    m_an = zeile(2, QStringLiteral("An:"), "LabelAn").second;
    std::tie(m_ccTitel, m_cc) = zeile(3, QStringLiteral("CC:"), "LabelCC");
    std::tie(m_bccTitel, m_bcc) = zeile(4, QStringLiteral("BCC:"), "LabelBCC");
    k->setColumnStretch(1, 1);
    m_link = new QPushButton(m_kopf);
    m_link->setObjectName(QStringLiteral("cxButtonInfo"));
    k->addWidget(m_link, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignTop);
    connect(m_link, &QPushButton::clicked, this, &TFrameMail::linkKlick);
    vl->addWidget(m_kopf);
    m_vorschau = new QStackedWidget(vorschau);
    m_text = new QPlainTextEdit(m_vorschau);
    m_text->setObjectName(QStringLiteral("Plain"));
    m_text->setReadOnly(true);
    m_html = new SichereHtmlAnsicht(m_vorschau);
    m_html->setObjectName(QStringLiteral("HTML"));
    m_vorschau->addWidget(m_text);
    m_vorschau->addWidget(m_html);
    vl->addWidget(m_vorschau, 1);
    m_anhaenge = new QListWidget(vorschau);
    m_anhaenge->setObjectName(QStringLiteral("lvAnhaenge"));
    m_anhaenge->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_anhaenge->setFlow(QListView::LeftToRight);
    m_anhaenge->setWrapping(true);
    m_anhaenge->setMaximumHeight(48);
    m_anhaenge->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto anhangBefehl = [&](const char* name, const QString& text, auto slot) {
        auto* a = new QAction(text, m_anhaenge);
        a->setObjectName(QString::fromLatin1(name));
        m_anhaenge->addAction(a);
        connect(a, &QAction::triggered, this, slot);
    };
    anhangBefehl("Anhangffnen1", QStringLiteral("Anhang öffnen"), [this] { anhangOeffnen(); });
    anhangBefehl("pmSaveSelect", QStringLiteral("Ausgewählte Anhänge speichern"), [this] { AnhaengeSpeichern(false); });
    anhangBefehl("pmSaveAll", QStringLiteral("Alle Anhänge speichern"), [this] { AnhaengeSpeichern(true); });
    connect(m_anhaenge, &QListWidget::itemDoubleClicked, this, [this] { anhangOeffnen(); });
    vl->addWidget(m_anhaenge);
    m_statusLabel = new QLabel(vorschau);
    m_statusLabel->setObjectName(QStringLiteral("StatusMail"));
    m_statusLabel->setWordWrap(true);
    vl->addWidget(m_statusLabel);
    listenSplit->setStretchFactor(0, 1);
    listenSplit->setStretchFactor(1, 2);

    // ---- Right: date navigator and the side list ----
    auto* rechts = new QWidget(split);
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    m_datum = new QCalendarWidget(rechts);
    m_datum->setObjectName(QStringLiteral("cxDateNavigator1"));
    m_datum->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_datum->setFirstDayOfWeek(Qt::Monday);
    connect(m_datum, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        if (m_crm)
            m_crm->ShowTermineAm(d);
    });
    rl->addWidget(m_datum);
    m_seitenliste = new Seitenlistenbereich(m_db, false, rechts);
    m_seitenliste->listenBereit = [this] { return listenBereit(); };
    rl->addWidget(m_seitenliste, 1);
    connect(m_seitenliste, &Seitenlistenbereich::mitarbeiterGewaehlt, this,
            [this] { RefreshTerminListe(m_seitenliste->gewaehlterMitarbeiter()); });

    split->addWidget(links);
    split->addWidget(mitte);
    split->addWidget(rechts);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 0);
    split->setSizes({190, 740, 270});
    vorschauLeeren();
}

void TFrameMail::mitarbeiterFuellen()
{
    m_seitenliste->mitarbeiterFuellen();
}

CrmSeitenliste& TFrameMail::seitenliste()
{
    return m_seitenliste->seitenliste();
}

QTreeView* TFrameMail::seitenAnsicht() const
{
    return m_seitenliste->ansicht();
}

QComboBox* TFrameMail::mitarbeiterAuswahl() const
{
    return m_seitenliste->mitarbeiterAuswahl();
}

bool TFrameMail::listenBereit() const
{
    return !m_crm || m_crm->ListenBereit;
}

// ---- Folders -----------------------------------------------------------------------

QString TFrameMail::relativ(QTreeWidgetItem* k) const
{
    return k ? k->data(0, kMailRollePfad).toString() : QString();
}

int TFrameMail::ebene(QTreeWidgetItem* k) const
{
    int e = 0;
    for (QTreeWidgetItem* p = k ? k->parent() : nullptr; p; p = p->parent())
        ++e;
    return e;
}

bool TFrameMail::istPosteingang(QTreeWidgetItem* k) const
{
    return k && !k->parent() && k->text(0).startsWith(MailStore::kPosteingang);
}

bool TFrameMail::imPapierkorb(QTreeWidgetItem* k) const
{
    QTreeWidgetItem* oben = k;
    while (oben && oben->parent())
        oben = oben->parent();
    return oben && oben->text(0).startsWith(MailStore::kPapierkorb);
}

QTreeWidgetItem* TFrameMail::knoten(const QString& rel) const
{
    for (QTreeWidgetItemIterator it(m_baum); *it; ++it)
        if ((*it)->data(0, kMailRollePfad).toString() == rel)
            return *it;
    return nullptr;
}

void TFrameMail::CreateStandardFolders()
{
    const QString bisher = relativ(m_baum->currentItem());
    indexSpeichern();
    try {
        MailStore::standardOrdnerAnlegen(m_wurzel);
    } catch (const std::exception& e) {
        MsgDlg(QString::fromLocal8Bit(e.what()), MsgKind::Error);
    }
    {
        const QSignalBlocker block(m_baum);
        m_baum->clear();
        QList<QTreeWidgetItem*> ebenen{nullptr, nullptr, nullptr};
        const QStringList standard = {MailStore::kPosteingang, MailStore::kGesendet, MailStore::kPapierkorb, QStringLiteral("Postausgang")};
        for (const MailStore::Ordner& o : MailStore::ordnerBaum(m_wurzel)) {
            QTreeWidgetItem* eltern = o.ebene > 0 ? ebenen.value(o.ebene - 1) : nullptr;
            if (o.ebene > 0 && !eltern)
                continue;
            auto* k = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(m_baum);
            k->setText(0, o.name);
            k->setData(0, kMailRollePfad, o.pfad);
            const bool benutzer = o.ebene > 0 || !standard.contains(o.name);
            k->setData(0, kMailRolleBenutzer, benutzer);
            k->setIcon(0, style()->standardIcon(benutzer ? QStyle::SP_DirIcon : QStyle::SP_DirHomeIcon));
            if (o.ebene == 0 && (o.name == MailStore::kPosteingang || o.name == MailStore::kPapierkorb)) {
                QFont f = k->font(0);
                f.setBold(true);
                k->setFont(0, f);
                k->setForeground(0, Qt::black);
            }
            ebenen[o.ebene] = k;
            for (int i = o.ebene + 1; i < ebenen.size(); ++i)
                ebenen[i] = nullptr;
        }
        m_baum->expandAll();
    }
    papierkorbBeschriften();
    m_indexGeladen = false;
    QTreeWidgetItem* wahl = knoten(bisher);
    if (!wahl && m_baum->topLevelItemCount())
        wahl = m_baum->topLevelItem(0);
    if (wahl) {
        const QSignalBlocker block(m_baum);
        m_baum->setCurrentItem(wahl);
    }
    RefreshMailListe();
}

bool TFrameMail::indexSpeichern()
{
    if (!m_indexGeladen || !IndexGeaendert)
        return true;
    if (!QFileInfo(AktOrdner).isDir()) {
        IndexGeaendert = false;
        return true;
    }
    if (!m_index.speichern(AktOrdner + MailStore::kIndexDatei)) {
        MsgDlg(QStringLiteral("Der Index des Ordners \"") + AktOrdner + QStringLiteral("\" konnte nicht gespeichert werden."), MsgKind::Error);
        return false;
    }
    IndexGeaendert = false;
    return true;
}

void TFrameMail::ordnerZeigen(QTreeWidgetItem* k)
{
    if (!listenBereit() || !k)
        return;
    ListeLaedtSperre laedt;
    AnzUngelesen = 0;
    if (m_indexGeladen)
        indexSpeichern();
    m_indexGeladen = false;
    AktOrdner = MailStore::ordnerPfad(m_wurzel, relativ(k));
    const bool gesendet = !k->parent() && (k->text(0) == MailStore::kGesendet || k->text(0) == QStringLiteral("Postausgang"));
    m_liste->setColumnHidden(cVon, gesendet);
    m_liste->setColumnHidden(cAn, !gesendet);
    m_index = MailStore::Index();
    m_index.laden(AktOrdner + MailStore::kIndexDatei);
    m_indexGeladen = true;
    IndexGeaendert = false;
    listeFuellen();
}

MailSeite::Filter TFrameMail::filter() const
{
    MailSeite::Filter f;
    f.markierte = m_filterMarkiert->isChecked();
    f.neue = m_filterNeu->isChecked();
    f.anhaenge = m_filterAnhaenge->isChecked();
    f.suche = m_crm ? m_crm->SuchText() : QString();
    if (m_filterKategorie->isChecked() && m_kategorieFilter->currentIndex() >= 0)
        f.kategorie = m_kategorieFilter->currentData().toInt();
    return f;
}

void TFrameMail::listeFuellen()
{
    ListeLaedtSperre laedt;
    QTreeWidgetItem* k = m_baum->currentItem();
    const bool eingang = istPosteingang(k);
    const MailSeite::Filter f = filter();
    AnzUngelesen = 0;
    QList<std::pair<QDateTime, int>> zeilen;
    for (int z = 0; z < m_index.anzahl(); ++z) {
        if (!MailSeite::Zeigen(m_index, z, f))
            continue;
        zeilen << std::pair{MailStore::datumLesen(m_index.wert(z, QStringLiteral("DATUM"))), z};
        if (eingang && m_index.wert(z, QStringLiteral("STATUS")).trimmed().toInt() == 0)
            ++AnzUngelesen;
    }
    // Newest first.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    m_zeigenTimer->stop();
    m_nochZuZeigen.clear();
    for (const auto& p : zeilen)
        m_nochZuZeigen << p.second;
    {
        const QSignalBlocker block(m_liste);
        m_liste->clear();
    }
    zeilenZeigen(kErsteZeilen);
    if (!m_nochZuZeigen.isEmpty())
        m_zeigenTimer->start();
    if (eingang)
        UngeleseneAnzeigen(AnzUngelesen);
    ButtonsAktualisieren();
    vorschauLeeren();
    if (FokusMsgID.isEmpty() && m_liste->topLevelItemCount()) {
        const QSignalBlocker block(m_liste);
        m_liste->setCurrentItem(m_liste->topLevelItem(0));
    }
}

void TFrameMail::ReorganisiereOrdner()
{
    // The loaded index is one of the files rebuilt: its pending changes go first.
    indexSpeichern();
    if (const int z = fokusZeile(); z >= 0)
        FokusMsgID = m_index.wert(z, QStringLiteral("MSG_ID"));
    MailReorganisation::Ergebnis ergebnis;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TcrmMail_ProgressForm fortschritt(window());
        fortschritt.ohneAbbruchZeigen(QStringLiteral("Reorganisation läuft..."));
        ergebnis = MailReorganisation::ReorganisiereOrdner(m_wurzel, Vars ? Vars->AktMitarbeiterID : 0,
                                                           [&](int position, int maximum, const QString& text) { fortschritt.schritt(position, maximum, text); });
        fortschritt.hide();
        QApplication::restoreOverrideCursor();
    }
    if (!ergebnis.fehler.isEmpty())
        MsgDlg(QStringLiteral("Folgende Index-Dateien konnten nicht gespeichert werden:\n\n") + ergebnis.fehler.join(u'\n'),
               MsgKind::Warning);
    MsgDlg(QStringLiteral("E-Mail Ordner wurden reorganisiert."), MsgKind::Information);
    // The loaded index is read again from the rebuilt file.
    m_indexGeladen = false;
    IndexGeaendert = false;
    RefreshMailListe();
}

void TFrameMail::ArchiviereMails()
{
    // Pending changes of the loaded index reach its file before files leave the store.
    indexSpeichern();
    if (TcrmEMailArchivForm::ArchiviereMails(m_wurzel, window()))
        ReorganisiereOrdner();
}

void TFrameMail::RefreshMailListe()
{
    if (m_baum->topLevelItemCount() && listenBereit()) {
        if (!m_baum->currentItem())
            m_baum->setCurrentItem(m_baum->topLevelItem(0));
        else
            ordnerZeigen(m_baum->currentItem());
    }
    if (m_liste->topLevelItemCount()) {
        if (FokusMsgID.isEmpty() || !fokussieren(FokusMsgID)) {
            const QSignalBlocker block(m_liste);
            m_liste->setCurrentItem(m_liste->topLevelItem(0));
        }
        nachrichtZeigen();
    }
    FokusMsgID.clear();
}

void TFrameMail::zeilenZeigen(int anzahl)
{
    const int n = std::min(anzahl, int(m_nochZuZeigen.size()));
    if (n <= 0)
        return;
    QList<QTreeWidgetItem*> items;
    items.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto* it = new QTreeWidgetItem;
        const int z = m_nochZuZeigen[i];
        it->setData(cRecId, kMailRolleZeile, z);
        zeileFuellen(it, z);
        items << it;
    }
    m_nochZuZeigen.remove(0, n);
    const QSignalBlocker block(m_liste);
    m_liste->addTopLevelItems(items);
}

void TFrameMail::weitereZeigen(bool alle)
{
    if (alle) {
        m_zeigenTimer->stop();
        zeilenZeigen(int(m_nochZuZeigen.size()));
        return;
    }
    // A slice short enough that the page stays responsive between two of them.
    QElapsedTimer uhr;
    uhr.start();
    while (!m_nochZuZeigen.isEmpty() && uhr.elapsed() < 15)
        zeilenZeigen(kErsteZeilen);
    if (!m_nochZuZeigen.isEmpty())
        m_zeigenTimer->start();
}

bool TFrameMail::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_liste && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::SelectAll))
        weitereZeigen(true);
    return QWidget::eventFilter(o, e);
}

QTreeWidgetItem* TFrameMail::listenItem(int indexZeile)
{
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        for (int i = 0; i < m_liste->topLevelItemCount(); ++i)
            if (m_liste->topLevelItem(i)->data(cRecId, kMailRolleZeile).toInt() == indexZeile)
                return m_liste->topLevelItem(i);
        if (m_nochZuZeigen.isEmpty())
            break;
        weitereZeigen(true);
    }
    return nullptr;
}

void TFrameMail::zeileAktualisieren(int z)
{
    if (QTreeWidgetItem* it = listenItem(z))
        zeileFuellen(it, z);
}

void TFrameMail::zeileFuellen(QTreeWidgetItem* it, int z)
{
    const auto wert = [&](int c) { return m_index.wert(z, QString::fromLatin1(kMailIndexSpalten[c])); };
    const int status = wert(cStatus).trimmed().toInt();
    it->setText(cPrioritaet, mailMarkeFlag(wert(cPrioritaet).trimmed().toInt()));
    it->setData(cPrioritaet, Qt::UserRole + 1, wert(cPrioritaet).trimmed().toInt());
    it->setText(cStatus, mailMarkeStatus(status));
    it->setData(cStatus, Qt::UserRole + 1, status);
    it->setText(cBetreff, wert(cBetreff));
    it->setIcon(cAnhang, wert(cAnhang).trimmed().toInt() ? style()->standardIcon(QStyle::SP_FileIcon) : QIcon());
    it->setText(cVon, wert(cVon));
    it->setText(cAn, wert(cAn));
    it->setText(cDatum, MailSeite::DatumText(MailStore::datumLesen(wert(cDatum))));
    it->setText(cGroesse, MailSeite::GroesseText(wert(cGroesse).trimmed().toLongLong()));
    it->setTextAlignment(cGroesse, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {cMsgId, cKategorie, cOnr, cBknr, cEknr, cKknr})
        it->setText(c, wert(c));
    it->setText(cRecId, QString::number(z));
    const int kat = wert(cKategorie).trimmed().toInt();
    it->setText(cKategorie, kat > 0 ? QStringLiteral("\u25A0") : QString());
    for (int c = 0; c < cAnzahl; ++c) {
        QFont f = m_liste->font();
        f.setBold(status == 0);
        it->setFont(c, f);
    }
}

int TFrameMail::fokusZeile() const
{
    QTreeWidgetItem* it = m_liste->currentItem();
    return it ? it->data(cRecId, kMailRolleZeile).toInt() : -1;
}

QList<int> TFrameMail::ausgewaehlteZeilen() const
{
    QList<int> l;
    for (QTreeWidgetItem* it : m_liste->selectedItems())
        l << it->data(cRecId, kMailRolleZeile).toInt();
    return l;
}

bool TFrameMail::fokussieren(const QString& msgId)
{
    // The message may be among the rows still to come: those are shown when it
    // is not among the rows shown.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        for (int i = 0; i < m_liste->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = m_liste->topLevelItem(i);
            if (m_index.wert(it->data(cRecId, kMailRolleZeile).toInt(), QStringLiteral("MSG_ID")) == msgId) {
                const QSignalBlocker block(m_liste);
                m_liste->clearSelection();
                m_liste->setCurrentItem(it);
                it->setSelected(true);
                return true;
            }
        }
        if (m_nochZuZeigen.isEmpty())
            break;
        weitereZeigen(true);
    }
    return false;
}

void TFrameMail::ButtonsAktualisieren()
{
    const bool zeilen = m_liste->topLevelItemCount() > 0;
    for (QAction* a : m_listenBefehle)
        a->setEnabled(zeilen);
    m_papierkorbLeeren->setVisible(imPapierkorb(m_baum->currentItem()));
    m_kopf->setVisible(zeilen);
}

void TFrameMail::vorschauLeeren()
{
    m_text->clear();
    m_html->clear();
    m_vorschau->setCurrentWidget(m_text);
    m_anhaenge->clear();
    m_msg = MailStore::Inhalt();
    AktMailDatei.clear();
}

void TFrameMail::statusSetzen(const QString& text)
{
    m_status = text;
    m_statusLabel->setText(text);
}

QString TFrameMail::statusText() const
{
    return m_status;
}

bool TFrameMail::zeigtHtml() const
{
    return m_vorschau->currentWidget() == m_html;
}

void TFrameMail::nachrichtZeigen()
{
    if (m_index.anzahl() == 0 || !m_antworten->isEnabled() || crmVars().ListeLaedt)
        return;
    QTreeWidgetItem* it = m_liste->currentItem();
    if (!it)
        return;
    if (m_liste->selectedItems().isEmpty()) {
        const QSignalBlocker block(m_liste);
        it->setSelected(true);
    }
    MailSanduhr sanduhr;
    const int z = fokusZeile();
    if (MailOrdnerAktionen::AlsGelesen(m_index, z)) {
        zeileAktualisieren(z);
        IndexGeaendert = true;
        indexSpeichern();
        if (istPosteingang(m_baum->currentItem()))
            UngeleseneAnzeigen(--AnzUngelesen);
    }
    m_von->setText(m_index.wert(z, QStringLiteral("VON")));
    m_betreff->setText(m_index.wert(z, QStringLiteral("BETREFF")));
    m_an->setText(m_index.wert(z, QStringLiteral("AN")));
    const auto zahl = [&](const char* s) { return m_index.wert(z, QString::fromLatin1(s)).trimmed().toInt(); };
    const MailSeite::Link link = MailSeite::LinkKnopf(zahl("ONR"), zahl("BKNR"), zahl("EKNR"), zahl("KKNR"));
    m_link->setText(link.text);
    m_link->setToolTip(link.hinweis);
    m_link->setVisible(link.sichtbar);
    if (!m_status.isEmpty() && !HolenLaeuft)
        statusSetzen({});
    vorschauLeeren();
    AktMailDatei = AktOrdner + m_index.wert(z, QStringLiteral("MSG_ID")) + QStringLiteral(".msg");
    if (!QFile::exists(AktMailDatei)) {
        statusSetzen(QStringLiteral("Die Datei \"") + AktMailDatei + QStringLiteral("\" konnte nicht gefunden werden!"));
        m_ccTitel->hide();
        m_cc->hide();
        m_bccTitel->hide();
        m_bcc->hide();
        m_kopf->setFixedHeight(MailSeite::KopfHoehe(false, false));
        return;
    }
    bool ok = false;
    const QByteArray roh = MailStore::nachrichtLaden(AktMailDatei, &ok);
    m_msg = ok ? MailStore::inhaltLesen(roh) : MailStore::Inhalt();
    if (!m_msg.gelesen) {
        statusSetzen(QStringLiteral("Fehler: \n\n") + QStringLiteral("Die Nachricht kann nicht gelesen werden."));
        return;
    }
    QString cc = m_msg.cc, bcc = m_msg.bcc;
    // Only BCC addresses: they stand in the first line, under its own caption.
    m_ccTitel->setText(QStringLiteral("CC:"));
    m_bccTitel->setText(QStringLiteral("BCC:"));
    if (cc.isEmpty() && !bcc.isEmpty()) {
        m_ccTitel->setText(QStringLiteral("BCC:"));
        cc = bcc;
        bcc.clear();
    }
    m_cc->setText(cc);
    m_bcc->setText(bcc);
    m_ccTitel->setVisible(!cc.isEmpty());
    m_cc->setVisible(!cc.isEmpty());
    m_bccTitel->setVisible(!bcc.isEmpty());
    m_bcc->setVisible(!bcc.isEmpty());
    m_kopf->setFixedHeight(MailSeite::KopfHoehe(!m_msg.cc.isEmpty(), !m_msg.bcc.isEmpty()));
    if (!m_msg.html.isEmpty()) {
        m_html->setHtml(m_msg.html);
        m_vorschau->setCurrentWidget(m_html);
    } else {
        m_text->setPlainText(m_msg.text);
        m_vorschau->setCurrentWidget(m_text);
    }
    for (const MailStore::Anhang& a : m_msg.anhaenge) {
        auto* item = new QListWidgetItem(style()->standardIcon(MailSeite::AnhangBild(a.name) == 85 ? QStyle::SP_FileDialogContentsView
                                                                                                   : QStyle::SP_FileIcon),
                                         a.name, m_anhaenge);
        item->setData(Qt::UserRole, MailSeite::AnhangBild(a.name));
    }
}

void TFrameMail::UngeleseneAnzeigen(int anzahl)
{
    const MailOrdnerAktionen::Ungelesen t = MailOrdnerAktionen::UngeleseneTexte(anzahl);
    for (int i = 0; i < m_baum->topLevelItemCount(); ++i)
        if (istPosteingang(m_baum->topLevelItem(i)))
            m_baum->topLevelItem(i)->setText(0, t.posteingang);
    if (m_crm)
        if (auto* knopf = m_crm->findChild<QToolButton*>(QStringLiteral("dxBarLargeButtonEMail")))
            knopf->setText(t.knopf);
    if (Vars && Vars->MitarbeiterZugriff == 2 && hauptfensterDienste().mailKnopfSetzen)
        hauptfensterDienste().mailKnopfSetzen(t.hinweis, anzahl > 0);
}

void TFrameMail::papierkorbBeschriften()
{
    for (int i = 0; i < m_baum->topLevelItemCount(); ++i)
        if (m_baum->topLevelItem(i)->text(0).startsWith(MailStore::kPapierkorb))
            m_baum->topLevelItem(i)->setText(0, MailOrdnerAktionen::PapierkorbBeschriftung(m_wurzel));
}

void TFrameMail::popupVorbereiten()
{
    const int z = fokusZeile();
    const bool markiert = z >= 0 && m_index.wert(z, QStringLiteral("PRIORITAET")).trimmed().toInt() == 2;
    m_kennzeichnen->setText(markiert ? QStringLiteral("Kennzeichen entfernen") : QStringLiteral("Kennzeichnen"));
    m_ungelesen->setEnabled(z >= 0 && m_index.wert(z, QStringLiteral("STATUS")).trimmed().toInt() != 0);
    const int kat = z >= 0 ? m_index.wert(z, QStringLiteral("KATEGORIE_ID")).trimmed().toInt() : -1;
    m_kategorie->setCurrentIndex(m_kategorie->findData(kat));
}

// ---- Commands ----------------------------------------------------------------------

bool TFrameMail::MailVerfassen(int modus)
{
    if (!m_indexGeladen)
        ordnerZeigen(m_baum->currentItem());
    MailSeite::Zitat daten;
    std::unique_ptr<QTemporaryDir> temp;
    const int z = modus == MailSeite::Neu ? -1 : fokusZeile();
    QString datei;
    if (modus != MailSeite::Neu) {
        if (z < 0)
            return false;
        datei = AktOrdner + m_index.wert(z, QStringLiteral("MSG_ID")) + QStringLiteral(".msg");
        // A forward's attachments go to a private folder of their own, removed afterwards.
        temp = std::make_unique<QTemporaryDir>(TEMailShowForm::tempOrdner() + QStringLiteral("wg-XXXXXX"));
        bool ok = false;
        const QByteArray roh = QFile::exists(datei) ? MailStore::nachrichtLaden(datei, &ok) : QByteArray();
        if (ok)
            daten = MailSeite::ZitatDatenLaden(modus, roh, temp->isValid() ? temp->path() : QString());
    }
    const bool gesendet = verfassen()(daten, m_wurzel);
    if (gesendet && modus != MailSeite::Neu && z >= 0 && z < m_index.anzahl()) {
        ListeLaedtSperre laedt;
        const int status = modus == MailSeite::Weiterleiten ? 3 : 2;
        m_index.setzen(z, QStringLiteral("STATUS"), QString::number(status));
        zeileAktualisieren(z);
        MailSeite::SaveCrmHeader(datei, QStringLiteral("STATUS"), status);
    }
    if (gesendet) {
        IndexGeaendert = true;
        indexSpeichern();
    }
    return gesendet;
}

void TFrameMail::loeschen()
{
    const QList<int> zeilen = ausgewaehlteZeilen();
    if (zeilen.isEmpty())
        return;
    QTreeWidgetItem* k = m_baum->currentItem();
    const bool eingang = istPosteingang(k);
    const bool papierkorb = imPapierkorb(k);
    {
        ListeLaedtSperre laedt;
        MailSanduhr sanduhr;
        // The row after the last deleted one keeps the focus.
        weitereZeigen(true);
        QString naechste;
        if (QTreeWidgetItem* letzte = m_liste->selectedItems().isEmpty() ? nullptr : m_liste->selectedItems().last()) {
            for (int i = m_liste->indexOfTopLevelItem(letzte) + 1; i < m_liste->topLevelItemCount() && naechste.isEmpty(); ++i)
                if (!m_liste->topLevelItem(i)->isSelected())
                    naechste = m_index.wert(m_liste->topLevelItem(i)->data(cRecId, kMailRolleZeile).toInt(), QStringLiteral("MSG_ID"));
        }
        const MailOrdnerAktionen::LoeschErgebnis e =
            MailOrdnerAktionen::Loeschen(m_wurzel, relativ(k), m_index, zeilen, papierkorb, eingang);
        if (e.entfernt)
            IndexGeaendert = true;
        indexSpeichern();
        FokusMsgID = naechste;
        listeFuellen();
        papierkorbBeschriften();
    }
    if (m_liste->topLevelItemCount()) {
        if (FokusMsgID.isEmpty() || !fokussieren(FokusMsgID)) {
            const QSignalBlocker block(m_liste);
            m_liste->setCurrentItem(m_liste->topLevelItem(0));
        }
        nachrichtZeigen();
    }
    FokusMsgID.clear();
    if (m_crm && m_crm->aktiveSeite() == TcrmFormMain::EMail)
        m_liste->setFocus();
}

void TFrameMail::papierkorbLeeren()
{
    if (!imPapierkorb(m_baum->currentItem()))
        return;
    weitereZeigen(true);
    m_liste->selectAll();
    loeschen();
}

void TFrameMail::markieren(const QString& spalte, const std::function<int(int)>& neu)
{
    const QList<int> zeilen = ausgewaehlteZeilen();
    if (zeilen.isEmpty())
        return;
    {
        ListeLaedtSperre laedt;
        const QString header = spalte == QLatin1String("KATEGORIE_ID") ? QStringLiteral("KATEGORIE") : spalte;
        for (int z : zeilen) {
            const int wert = neu(m_index.wert(z, spalte).trimmed().toInt());
            m_index.setzen(z, spalte, QString::number(wert));
            zeileAktualisieren(z);
            MailSeite::SaveCrmHeader(AktOrdner + m_index.wert(z, QStringLiteral("MSG_ID")) + QStringLiteral(".msg"), header, wert);
        }
        IndexGeaendert = true;
        indexSpeichern();
    }
    if (istPosteingang(m_baum->currentItem())) {
        int n = 0;
        for (int z = 0; z < m_index.anzahl(); ++z)
            n += m_index.wert(z, QStringLiteral("STATUS")).trimmed().toInt() == 0;
        AnzUngelesen = n;
        UngeleseneAnzeigen(n);
    }
}

void TFrameMail::alsUngelesenMarkieren()
{
    markieren(QStringLiteral("STATUS"), [](int) { return 0; });
}

void TFrameMail::kennzeichnen()
{
    markieren(QStringLiteral("PRIORITAET"), [](int p) { return p == 2 ? 1 : 2; });
}

void TFrameMail::kategorisieren(int kategorieId)
{
    markieren(QStringLiteral("KATEGORIE_ID"), [kategorieId](int) { return kategorieId; });
}

void TFrameMail::flagKlick(int listenZeile)
{
    QTreeWidgetItem* it = m_liste->topLevelItem(listenZeile);
    if (!it)
        return;
    const int z = it->data(cRecId, kMailRolleZeile).toInt();
    if (MailOrdnerAktionen::FlagKlick(m_index, z)) {
        zeileAktualisieren(z);
        IndexGeaendert = true;
        indexSpeichern();
    }
}

void TFrameMail::ZuVorgang()
{
    const int z = fokusZeile();
    if (z < 0 || !crm_DM)
        return;
    TcrmVorgangAuswahlForm& w = TcrmVorgangAuswahlForm::instanz(*crm_DM);
    if (w.exec() != QDialog::Accepted)
        return;
    ListeLaedtSperre laedt;
    m_index.setzen(z, QStringLiteral("VORGANG_ID"), QString::number(w.VorgangID));
    MailSeite::SaveCrmHeader(AktOrdner + m_index.wert(z, QStringLiteral("MSG_ID")) + QStringLiteral(".msg"), QStringLiteral("VORGANG_ID"),
                             w.VorgangID);
    IndexGeaendert = true;
    indexSpeichern();
}

void TFrameMail::nachWandlung()
{
    RefreshTerminListe(Vars ? Vars->AktMitarbeiterID : 0);
}

// The mail in focus (-1: none) and its text to carry over (none for an HTML mail).
std::pair<int, QString> TFrameMail::fokusUndText() const
{
    const int z = fokusZeile();
    if (z < 0)
        return {z, QString()};
    return {z, zeigtHtml() ? QString() : m_text->toPlainText()};
}

void TFrameMail::inAufgabe()
{
    const auto [z, text] = fokusUndText();
    if (z < 0)
        return;
    const QString vorgang = m_index.wert(z, QStringLiteral("VORGANG_ID")).trimmed();
    int neu = -1;
    if (TcrmAufgabeEditForm::NewAufgabe(false, m_index.wert(z, QStringLiteral("BETREFF")), text, vorgang.isEmpty() ? -1 : vorgang.toInt(),
                                        neu, this)) {
        crmVars().AufgabenNeuLaden = true;
        nachWandlung();
    }
}

void TFrameMail::inVorgang()
{
    const auto [z, text] = fokusUndText();
    if (z < 0)
        return;
    int neu = -1;
    if (TcrmVorgangEditForm::NewVorgang(false, neu, this, m_index.wert(z, QStringLiteral("BETREFF")), text)) {
        crmVars().VorgaengeNeuLaden = true;
        nachWandlung();
    }
}

void TFrameMail::inTermin()
{
    const auto [z, text] = fokusUndText();
    if (z < 0)
        return;
    // The contact is the sender's name: what stands before "<".
    const QString von = m_index.wert(z, QStringLiteral("VON"));
    const int klammer = von.indexOf(u'<');
    const QString name = klammer > 0 ? von.left(klammer).trimmed() : QString();
    int neu = -1;
    TFrameTermine::AddTermin(m_index.wert(z, QStringLiteral("BETREFF")), text, name, -1, -1, -1, -1, -1, -1, &neu, this);
    if (neu >= 0)
        RefreshTerminListe(Vars ? Vars->AktMitarbeiterID : 0);
}

void TFrameMail::linkKlick()
{
    const int z = fokusZeile();
    if (z < 0)
        return;
    const auto zahl = [&](const char* s) { return m_index.wert(z, QString::fromLatin1(s)).trimmed().toInt(); };
    const MailSeite::LinkZiel ziel = MailSeite::LinkZielVon(zahl("ONR"), zahl("BKNR"), zahl("EKNR"), zahl("KKNR"));
    switch (ziel.art) {
    case MailSeite::LinkZiel::Bewohner:
        CrmListenAktionen::OpenTenantEditor(nullptr, ziel.onr, ziel.nummer);
        break;
    case MailSeite::LinkZiel::Eigentuemer:
        CrmListenAktionen::OpenOwnerEditor(nullptr, -1, ziel.onr, ziel.nummer);
        break;
    case MailSeite::LinkZiel::Kontakt:
        CrmListenAktionen::OpenSupplierEditor(nullptr, ziel.nummer);
        break;
    case MailSeite::LinkZiel::EigentuemerPerson:
        CrmListenAktionen::OpenOwnerEditor(nullptr, ziel.nummer, 0, -1);
        break;
    case MailSeite::LinkZiel::Keins:
        break;
    }
}

void TFrameMail::anhangOeffnen()
{
    if (m_anhaenge->count() == 0)
        return;
    if (m_anhaenge->selectedItems().isEmpty())
        m_anhaenge->item(0)->setSelected(true);
    const QString ordner = TEMailShowForm::tempOrdner();
    for (int i = 0; i < m_anhaenge->count(); ++i) {
        if (!m_anhaenge->item(i)->isSelected())
            continue;
        const QString name = m_anhaenge->item(i)->text();
        const auto teil = std::find_if(m_msg.anhaenge.cbegin(), m_msg.anhaenge.cend(), [&](const MailStore::Anhang& a) { return a.name == name; });
        if (teil == m_msg.anhaenge.cend())
            continue;
        const QString datei = QDir(ordner).filePath(MailSeite::AnhangDateiName(name));
        if (MailSeite::FuehrtCodeAus(name)
            && MsgDlg(MailSeite::CodeFrage(name), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            continue;
        QString fehler;
        if (!FileWrite::replaceFile(datei, teil->daten, &fehler)) {
            MsgDlg(QStringLiteral("Der Anhang \"") + name + QStringLiteral("\" konnte nicht gespeichert werden.\r\r") + fehler, MsgKind::Error);
            return;
        }
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(datei))) {
            MsgDlg(QStringLiteral("Der Anhang \"") + name + QStringLiteral("\" konnte nicht geöffnet werden."), MsgKind::Error);
            return;
        }
    }
}

void TFrameMail::AnhaengeSpeichern(bool alle)
{
    IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    const QString start = ini.readString(QStringLiteral("MAIL"), QStringLiteral("BrowseForFolder"), UserDatenPfad);
    QString ordner;
    if (!TVarsRoutines::SelectFolder(QStringLiteral("Verzeichnis auswählen"), start, true, ordner)) {
        ini.writeString(QStringLiteral("MAIL"), QStringLiteral("BrowseForFolder"), start);
        return;
    }
    if (alle)
        m_anhaenge->selectAll();
    {
        MailSanduhr sanduhr;
        for (int i = 0; i < m_anhaenge->count(); ++i) {
            if (!m_anhaenge->item(i)->isSelected() || i >= m_msg.anhaenge.size())
                continue;
            const MailStore::Anhang& a = m_msg.anhaenge.at(i);
            QString fehler;
            if (!FileWrite::replaceFile(QDir(ordner).filePath(MailSeite::AnhangDateiName(a.name)), a.daten, &fehler)) {
                MsgDlg(QStringLiteral("Der Anhang \"") + a.name + QStringLiteral("\" konnte nicht gespeichert werden.\r\r") + fehler, MsgKind::Error);
                break;
            }
        }
    }
    ini.writeString(QStringLiteral("MAIL"), QStringLiteral("BrowseForFolder"), ordner);
}

void TFrameMail::drucken()
{
    const int z = fokusZeile();
    if (z < 0)
        return;
    const QString datum = MailStore::datumLesen(m_index.wert(z, QStringLiteral("DATUM"))).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    QStringList zeilen = {QStringLiteral("Betreff: ") + m_betreff->text(), QStringLiteral("Von: ") + m_von->text(),
                          QStringLiteral("An: ") + m_an->text()};
    if (!m_cc->text().isEmpty())
        zeilen << m_ccTitel->text().chopped(1) + QStringLiteral(": ") + m_cc->text();
    if (!m_bcc->text().isEmpty())
        zeilen << m_bccTitel->text().chopped(1) + QStringLiteral(": ") + m_bcc->text();
    zeilen << QStringLiteral("Datum: ") + datum;
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(QStringLiteral("E-Mail"));
    QTextDocument doc;
    // The document only holds what the preview shows: nothing is loaded for it.
    if (zeigtHtml()) {
        QString kopf;
        for (const QString& l : zeilen)
            kopf += QStringLiteral("<br>") + l.toHtmlEscaped();
        doc.setHtml(m_html->toHtml());
        QTextCursor anfang(&doc);
        anfang.movePosition(QTextCursor::Start);
        anfang.insertHtml(kopf + QStringLiteral("<br>"));
        drucker.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    } else {
        zeilen << QString() << QStringLiteral("E-Mail-Text:") << m_text->toPlainText();
        doc.setPlainText(zeilen.join(u'\n'));
        drucker.setPageMargins(QMarginsF(25.4, 38.1, 19.05, 25.4), QPageLayout::Millimeter);
    }
    if (!druckDialog()(drucker))
        return;
    doc.print(&drucker);
}

void TFrameMail::nachrichtOeffnen()
{
    if (fokusZeile() < 0 || !m_msg.gelesen)
        return;
    TEMailShowForm* v = TEMailShowForm::instanz();
    if (!v)
        v = &TEMailShowForm::erzeugen(window());
    // "Zuordnen" of the viewer assigns this message, and only while it shows it.
    v->setZuordnen([this] { ZuVorgang(); });
    v->fuellen(m_msg);
    const int ergebnis = v->exec();
    v->setZuordnen({});
    if (ergebnis != QDialog::Accepted)
        return;
    if (v->Aktion == TEMailShowForm::Loeschen)
        loeschen();
    else
        MailVerfassen(v->Aktion);
}

// ---- Folder commands ---------------------------------------------------------------

void TFrameMail::neuerOrdner()
{
    QTreeWidgetItem* k = m_baum->currentItem();
    QString name;
    if (!eingabe()(QStringLiteral("Name des neuen Ordners"), QStringLiteral("Name: "), name) || name.trimmed().isEmpty())
        return;
    name = name.trimmed();
    bool darunter = false;
    if (k && ebene(k) < 2) {
        const int a = MsgDlg(QStringLiteral("Möchten Sie den neuen Ordner unter \"") + k->text(0)
                                 + QStringLiteral("\" anlegen?\r\rKlicken Sie auf 'Nein', wenn der Ordner auf der gleichen Ebene erstellt werden soll."),
                             MsgKind::Confirmation, MsgButton::Yes | MsgButton::No | MsgButton::Abort);
        if (a == mrAbort || a == mrCancel)
            return;
        darunter = a == mrYes;
    }
    QTreeWidgetItem* eltern = darunter ? k : (k ? k->parent() : nullptr);
    const QString elternPfad = MailStore::ordnerPfad(m_wurzel, relativ(eltern));
    if (const QString fehler = MailOrdnerAktionen::NeuerOrdnerFehler(elternPfad, name); !fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    const QString pfad = elternPfad + name;
    if (!MailOrdnerAktionen::OrdnerAnlegen(pfad)) {
        MsgDlg(pfad, MsgKind::Error);
        return;
    }
    auto* neu = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(m_baum);
    neu->setText(0, name);
    neu->setData(0, kMailRollePfad, eltern ? relativ(eltern) + u'/' + name : name);
    neu->setData(0, kMailRolleBenutzer, true);
    neu->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    m_baum->setCurrentItem(neu);
}

void TFrameMail::ordnerLoeschen()
{
    QTreeWidgetItem* k = m_baum->currentItem();
    if (!k)
        return;
    const QString caption = k->text(0);
    const auto art = MailOrdnerAktionen::OrdnerLoeschArt(caption, ebene(k), imPapierkorb(k));
    const QString text = MailOrdnerAktionen::OrdnerLoeschText(art, caption);
    if (art == MailOrdnerAktionen::LoeschArt::Standard) {
        MsgDlg(text, MsgKind::Information);
        return;
    }
    if (MsgDlg(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    const QString pfad = MailStore::ordnerPfad(m_wurzel, relativ(k));
    // The shown index belongs to the folder that goes: it is not written back.
    const bool gezeigt = m_indexGeladen && QDir(AktOrdner).absolutePath().startsWith(QDir(pfad).absolutePath());
    if (art == MailOrdnerAktionen::LoeschArt::InPapierkorb) {
        indexSpeichern();
        QString fehler;
        if (!MailOrdnerAktionen::OrdnerVerschieben(pfad, MailStore::ordnerPfad(m_wurzel, MailStore::kPapierkorb), &fehler, true)) {
            MsgDlg(fehler, MsgKind::Error);
            return;
        }
    } else if (!MailOrdnerAktionen::OrdnerEndgueltigLoeschen(pfad)) {
        MsgDlg(QStringLiteral("Der Ordner \"") + pfad + QStringLiteral("\" konnte nicht gelöscht werden."), MsgKind::Error);
    }
    if (gezeigt) {
        m_indexGeladen = false;
        IndexGeaendert = false;
    }
    {
        const QSignalBlocker block(m_baum);
        m_baum->setCurrentItem(m_baum->topLevelItem(0));
    }
    CreateStandardFolders();
}

void TFrameMail::ordnerUmbenennen()
{
    QTreeWidgetItem* k = m_baum->currentItem();
    if (!k)
        return;
    if (const QString fehler = MailOrdnerAktionen::UmbenennenFehler(k->text(0), ebene(k)); !fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    QString name = k->text(0);
    if (!eingabe()(QStringLiteral("Ordner"), QStringLiteral("Neuer Name: "), name) || name.trimmed().isEmpty() || name == k->text(0))
        return;
    name = name.trimmed();
    const bool gezeigt = k == m_baum->currentItem();
    if (gezeigt)
        indexSpeichern();
    if (!MailOrdnerAktionen::OrdnerUmbenennen(MailStore::ordnerPfad(m_wurzel, relativ(k)), name)) {
        MsgDlg(QStringLiteral("Der Ordner \"") + k->text(0) + QStringLiteral("\" konnte nicht in \"") + name
                   + QStringLiteral("\" umbenannt werden."),
               MsgKind::Error);
        return;
    }
    // The node and its children take the new path.
    const QString alt = relativ(k);
    const QString neu = (k->parent() ? relativ(k->parent()) + u'/' : QString()) + name;
    k->setText(0, name);
    for (QTreeWidgetItemIterator it(k); *it && (*it == k || relativ(*it).startsWith(alt + u'/')); ++it)
        (*it)->setData(0, kMailRollePfad, neu + relativ(*it).mid(alt.size()));
    if (gezeigt)
        AktOrdner = MailStore::ordnerPfad(m_wurzel, neu);
}

bool TFrameMail::ordnerZiehen(QTreeWidgetItem* quelle, QTreeWidgetItem* ziel)
{
    if (!quelle || !ziel || quelle == ziel || quelle->parent() == ziel)
        return false;
    const QString quellPfad = MailStore::ordnerPfad(m_wurzel, relativ(quelle));
    const QString zielPfad = MailStore::ordnerPfad(m_wurzel, relativ(ziel));
    if (const QString fehler = MailOrdnerAktionen::OrdnerZiehenFehler(quelle->text(0), ebene(quelle),
                                                                      quelle->data(0, kMailRolleBenutzer).toBool(), ebene(ziel), quellPfad);
        !fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return false;
    }
    indexSpeichern();
    QString fehler;
    if (!MailOrdnerAktionen::OrdnerVerschieben(quellPfad, zielPfad, &fehler)) {
        MsgDlg(fehler, MsgKind::Error);
        return false;
    }
    if (m_indexGeladen && AktOrdner.startsWith(quellPfad))
        m_indexGeladen = false;
    {
        const QSignalBlocker block(m_baum);
        m_baum->setCurrentItem(ziel);
    }
    CreateStandardFolders();
    return true;
}

void TFrameMail::nachrichtenZiehen(QTreeWidgetItem* ziel)
{
    const QList<int> zeilen = ausgewaehlteZeilen();
    if (!ziel || zeilen.isEmpty())
        return;
    const QString von = relativ(m_baum->currentItem());
    const QString nach = relativ(ziel);
    {
        ListeLaedtSperre laedt;
        const MailOrdnerAktionen::VerschiebeErgebnis e = MailOrdnerAktionen::NachrichtenVerschieben(m_wurzel, von, nach, m_index, zeilen);
        if (e.verschoben == 0)
            return;
        IndexGeaendert = true;
        indexSpeichern();
        listeFuellen();
    }
    if (von.contains(MailStore::kPapierkorb) || nach.contains(MailStore::kPapierkorb))
        papierkorbBeschriften();
    if (m_liste->topLevelItemCount())
        nachrichtZeigen();
}

// ---- Side list -----------------------------------------------------------------------

void TFrameMail::RefreshTerminListe(int mitarbeiterId)
{
    m_seitenliste->RefreshListe(mitarbeiterId);
}

void TFrameMail::seitenlisteEintragZeigen(int typ, int id)
{
    m_seitenliste->eintragZeigen(typ, id);
}

CrmListe TFrameMail::crmListe()
{
    return m_seitenliste->crmListe();
}

}
