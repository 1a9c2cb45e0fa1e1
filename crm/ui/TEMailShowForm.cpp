#include "crm/ui/TEMailShowForm.h"
#include "crm/ui/Fensterleiste.h"

#include "core/CommandRegistry.h"
#include "core/FileWrite.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "crm/MailSeite.h"
#include "crm/ui/SichereHtmlAnsicht.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace domv {

namespace {

QPointer<TEMailShowForm>& einzige()
{
    static QPointer<TEMailShowForm> d;
    return d;
}


}

TEMailShowForm* TEMailShowForm::instanz()
{
    return einzige();
}

TEMailShowForm& TEMailShowForm::erzeugen(QWidget* parent)
{
    if (!einzige())
        einzige() = new TEMailShowForm(parent);
    return *einzige();
}

TEMailShowForm::TEMailShowForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TEMailShowForm"));
    setWindowTitle(QStringLiteral("Nachricht "));
    resize(820, 600);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto* leiste = new QToolBar(this);
    leiste->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    l->addWidget(leiste);
    const auto aktion = [&](const char* name, const QString& text, const QKeySequence& taste, auto slot) {
        return Fensterleiste::aktion(leiste, this, name, text, taste, slot);
    };
    aktion("dxBarButtonZurueck", QStringLiteral("&Zurück"), {}, [this] { reject(); });
    aktion("dxBarButtonAntworten", QStringLiteral("&Antworten"), {}, [this] { befehl(Antworten); });
    aktion("dxBarButtonNeu", QStringLiteral("&Neu"), {}, [this] { befehl(Neu); });
    aktion("dxBarButtonWeiterleiten", QStringLiteral("&Weiterleiten"), {}, [this] { befehl(Weiterleiten); });
    aktion("dxBarButtonLoeschen", QStringLiteral("&Löschen"), QKeySequence(Qt::SHIFT | Qt::Key_Delete), [this] { befehl(Loeschen); });
    m_zuordnen = aktion("dxBarButtonZuordnen", QStringLiteral("Zuordnen"), {}, [this] {
        if (m_zuordnenAktion)
            m_zuordnenAktion();
        else
            MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Zuordnen")), MsgKind::Information);
    });
    m_zuordnen->setToolTip(QStringLiteral("Nachricht einem Vorgang zuordnen"));

    m_kopf = new QWidget(this);
    m_kopf->setObjectName(QStringLiteral("PanelKopf"));
    auto* k = new QGridLayout(m_kopf);
    k->setContentsMargins(6, 2, 6, 2);
    k->setVerticalSpacing(1);
    const auto zeile = [&](int z, const QString& titel, const char* name) {
        auto* t = new QLabel(titel, m_kopf);
        auto* w = new QLabel(m_kopf);
        w->setObjectName(QString::fromLatin1(name));
        w->setTextInteractionFlags(Qt::TextSelectableByMouse);
        w->setTextFormat(Qt::PlainText);
        k->addWidget(t, z, 0);
        k->addWidget(w, z, 1);
        return std::pair{t, w};
    };
    m_von = zeile(0, QStringLiteral("Von:"), "LabelVon").second;
    m_betreff = zeile(1, QStringLiteral("Betreff:"), "LabelBetreff").second;
    m_an = zeile(2, QStringLiteral("An:"), "LabelAn").second;
    auto [ccTitel, cc] = zeile(3, QStringLiteral("CC:"), "LabelCC");
    auto [bccTitel, bcc] = zeile(4, QStringLiteral("BCC:"), "LabelBCC");
    m_cc = cc;
    m_bcc = bcc;
    m_cc->setProperty("titel", QVariant::fromValue<QObject*>(ccTitel));
    m_bcc->setProperty("titel", QVariant::fromValue<QObject*>(bccTitel));
    k->setColumnStretch(1, 1);
    m_datum = new QLabel(m_kopf);
    m_datum->setObjectName(QStringLiteral("LabelDatum"));
    l->addWidget(m_kopf);

    m_seiten = new QStackedWidget(this);
    m_text = new QPlainTextEdit(m_seiten);
    m_text->setObjectName(QStringLiteral("memMail"));
    m_text->setReadOnly(true);
    m_html = new SichereHtmlAnsicht(m_seiten);
    m_html->setObjectName(QStringLiteral("webMail"));
    m_seiten->addWidget(m_text);
    m_seiten->addWidget(m_html);
    l->addWidget(m_seiten, 1);

    m_anhaenge = new QListWidget(this);
    m_anhaenge->setObjectName(QStringLiteral("lvAnhaenge"));
    m_anhaenge->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_anhaenge->setFlow(QListView::LeftToRight);
    m_anhaenge->setWrapping(true);
    m_anhaenge->setMaximumHeight(64);
    m_anhaenge->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto menue = [&](const char* name, const QString& text, auto slot) {
        auto* a = new QAction(text, m_anhaenge);
        a->setObjectName(QString::fromLatin1(name));
        m_anhaenge->addAction(a);
        connect(a, &QAction::triggered, this, slot);
    };
    menue("AnhangOeffnen", QStringLiteral("Anhang öffnen"), [this] { anhangOeffnen(); });
    auto* trenner = new QAction(m_anhaenge);
    trenner->setSeparator(true);
    m_anhaenge->addAction(trenner);
    menue("AnhaengeSpeichern", QStringLiteral("Ausgewählte Anhänge speichern"), [this] { anhaengeSpeichern(false); });
    menue("AlleAnhaengeSpeichern", QStringLiteral("Alle Anhänge speichern"), [this] { anhaengeSpeichern(true); });
    connect(m_anhaenge, &QListWidget::itemDoubleClicked, this, [this] { anhangOeffnen(); });
    l->addWidget(m_anhaenge);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_status = new QLabel(status);
    m_status->setObjectName(QStringLiteral("StatusAnhaenge"));
    status->addWidget(m_status);
    l->addWidget(status);
}

void TEMailShowForm::fuellen(const MailStore::Inhalt& n)
{
    m_nachricht = n;
    m_von->setText(n.von);
    m_betreff->setText(n.betreff);
    m_an->setText(n.an);
    m_cc->setText(n.cc);
    m_bcc->setText(n.bcc);
    m_datum->setText(n.datum.isValid() ? n.datum.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString());
    m_datum->adjustSize();
    const bool cc = !n.cc.isEmpty();
    const bool bcc = !n.bcc.isEmpty();
    m_cc->setVisible(cc);
    qobject_cast<QWidget*>(m_cc->property("titel").value<QObject*>())->setVisible(cc);
    m_bcc->setVisible(bcc);
    qobject_cast<QWidget*>(m_bcc->property("titel").value<QObject*>())->setVisible(bcc);
    m_kopf->setFixedHeight(cc && bcc ? 105 : (cc || bcc) ? 84 : 68);
    if (!n.html.isEmpty()) {
        m_html->setHtml(n.html);
        m_seiten->setCurrentWidget(m_html);
    } else {
        m_text->setPlainText(n.text);
        m_seiten->setCurrentWidget(m_text);
    }
    m_anhaenge->clear();
    for (const MailStore::Anhang& a : n.anhaenge)
        m_anhaenge->addItem(new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), a.name));
    m_anhaenge->setVisible(!n.anhaenge.isEmpty());
    m_status->setText(n.anhaenge.isEmpty() ? QString() : QStringLiteral("Anhänge: ") + QString::number(n.anhaenge.size()));
    resizeEvent(nullptr);
}

void TEMailShowForm::setZuordnenSichtbar(bool sichtbar)
{
    m_zuordnen->setVisible(sichtbar);
}

int TEMailShowForm::kopfHoehe() const
{
    return m_kopf->maximumHeight();
}

bool TEMailShowForm::zeigtHtml() const
{
    return m_seiten->currentWidget() == m_html;
}

void TEMailShowForm::resizeEvent(QResizeEvent* e)
{
    if (e)
        QDialog::resizeEvent(e);
    // The date stays at the right edge of the header, 10 pixels from it.
    m_datum->move(m_kopf->width() - m_datum->width() - 10, 2);
}

void TEMailShowForm::befehl(int aktion)
{
    Aktion = aktion;
    accept();
}

QString TEMailShowForm::tempOrdner()
{
    const QString o = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/domvira-anhaenge-")
                      + qEnvironmentVariable("USER", QStringLiteral("benutzer")) + u'/';
    FileWrite::makePrivatePath(o);
    return o;
}

bool TEMailShowForm::speichern(int i, const QString& ordner, QString* datei)
{
    if (i < 0 || i >= m_nachricht.anhaenge.size())
        return false;
    // Only the name's last part: an attachment cannot write outside the folder.
    QString name = QFileInfo(m_nachricht.anhaenge.at(i).name).fileName();
    name.replace(u'\\', u'_');
    if (name.isEmpty() || name == u"." || name == u"..")
        name = QStringLiteral("Anhang");
    const QString pfad = QDir(ordner).filePath(name);
    if (!FileWrite::replaceFile(pfad, m_nachricht.anhaenge.at(i).daten))
        return false;
    if (datei)
        *datei = pfad;
    return true;
}

void TEMailShowForm::anhangOeffnen()
{
    if (m_anhaenge->count() == 0)
        return;
    if (m_anhaenge->selectedItems().isEmpty())
        m_anhaenge->item(0)->setSelected(true);
    const QString ordner = tempOrdner();
    for (int i = 0; i < m_anhaenge->count(); ++i) {
        if (!m_anhaenge->item(i)->isSelected())
            continue;
        // The first part of that name: several parts may carry the same.
        int teil = -1;
        for (int j = 0; j < m_nachricht.anhaenge.size() && teil < 0; ++j)
            if (m_nachricht.anhaenge.at(j).name == m_anhaenge->item(i)->text())
                teil = j;
        // Types that run code when opened ask first.
        if (MailSeite::FuehrtCodeAus(m_anhaenge->item(i)->text())
            && MsgDlg(MailSeite::CodeFrage(m_anhaenge->item(i)->text()), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            continue;
        QString datei;
        if (speichern(teil, ordner, &datei))
            QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
    }
}

void TEMailShowForm::anhaengeSpeichern(bool alle)
{
    if (alle)
        m_anhaenge->selectAll();
    IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    const QString start = ini.readString(QStringLiteral("MAIL"), QStringLiteral("BrowseForFolder"));
    QString ordner;
    if (!TVarsRoutines::SelectFolder(QStringLiteral("Verzeichnis auswählen"), start, false, ordner))
        return;
    QStringList fehler;
    for (int i = 0; i < m_anhaenge->count(); ++i)
        if (m_anhaenge->item(i)->isSelected() && !speichern(i, ordner))
            fehler << m_anhaenge->item(i)->text();
    ini.writeString(QStringLiteral("MAIL"), QStringLiteral("BrowseForFolder"), ordner);
    if (!fehler.isEmpty())
        MsgDlg(QStringLiteral("Folgende Anhänge konnten nicht gespeichert werden:\n") + fehler.join(u'\n'), MsgKind::Information);
}

}
