#include "core/report/ReportChooser.h"

#include "core/IniFile.h"
#include "core/Messages.h"

namespace domv::report {

const QString ReportChooser::kMsgShipped = QStringLiteral(
    "Dieser Bericht ist im Standardlieferumfang von DOMVIRA enthalten und kann nicht bearbeitet, umbenannt oder "
    "gelöscht werden. Wählen Sie bitte \"Bericht-Neu\", um eine Kopie dieses Berichts zu erstellen. Diese Kopie "
    "kann dann von Ihnen bearbeitet werden.");

ReportChooser::ReportChooser(Database& reportDb, IniFile& userIni)
    : m_db(reportDb)
    , m_ini(userIni)
    , m_store(reportDb)
{
}

void ReportChooser::LoadBerichte(const QString& typ, bool rentalVariant)
{
    m_typ = typ;
    m_rental = rentalVariant;
    m_entries = m_store.list(typ, rentalVariant);
    m_current = m_entries.empty() ? -1 : 0;
    const int def = ReportStore::readDefault(m_ini, typ);
    if (def != -1)
        locate(def);
}

bool ReportChooser::rentalVariantFor(const QString& typ, int abrAuswArt, int objektArt)
{
    return typ == QLatin1String("TBewAbrPr") && abrAuswArt == 1 && objektArt == 0;
}

void ReportChooser::reload()
{
    const int nr = current() ? current()->nr : -1;
    const int index = m_current;
    m_entries = m_store.list(m_typ, m_rental);
    m_current = m_entries.empty() ? -1 : std::clamp(index, 0, int(m_entries.size()) - 1);
    if (nr != -1)
        locate(nr);
}

void ReportChooser::setCurrentIndex(int index)
{
    if (index >= 0 && index < int(m_entries.size()))
        m_current = index;
}

bool ReportChooser::locate(int nr)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].nr == nr) {
            m_current = int(i);
            return true;
        }
    return false;
}

const ReportEntry* ReportChooser::current() const
{
    return m_current >= 0 && m_current < int(m_entries.size()) ? &m_entries[size_t(m_current)] : nullptr;
}

QByteArray ReportChooser::currentLayoutText()
{
    return current() ? m_store.layoutText(current()->nr) : QByteArray();
}

bool ReportChooser::canDesign()
{
    if (!current()) {
        MsgDlg(QStringLiteral("Kein Bericht vorhanden bzw. ausgewählt."), MsgKind::Information);
        return false;
    }
    if (ReportStore::isShipped(current()->nr)) {
        MsgDlg(kMsgShipped, MsgKind::Information);
        return false;
    }
    return true;
}

bool ReportChooser::canCreateNew()
{
    if (m_entries.empty()) {
        MsgDlg(QStringLiteral("Die Berichtedatenbank ist beschädigt."), MsgKind::Warning);
        return false;
    }
    return true;
}

QString ReportChooser::newLayoutProblem(const QString& name, int modelIndex)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Geben Sie bitte einen Namen für den Bericht ein.");
    if (modelIndex < 0)
        return QStringLiteral("Bitte wählen Sie ein Layout aus.");
    return {};
}

int ReportChooser::createNew(int modelNr, const QString& name)
{
    const int nr = m_store.createCopy(modelNr, m_typ, name);
    m_entries = m_store.list(m_typ, m_rental);
    locate(nr);
    return nr;
}

bool ReportChooser::rename(const std::function<std::optional<QString>(const QString&)>& askName)
{
    if (!current()) {
        Message m;
        m.text = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
        m.kind = MsgKind::Information;
        m.title = QStringLiteral("Informationen");
        showMessage(m);
        return false;
    }
    if (ReportStore::isShipped(current()->nr)) {
        MsgDlg(kMsgShipped, MsgKind::Information);
        return false;
    }
    const std::optional<QString> name = askName(current()->name);
    if (!name)
        return false;
    if (name->isEmpty()) {
        MsgDlg(QStringLiteral("Es wurde kein neuer Name eingegeben. Der Bericht wurde nicht umbenannt."),
               MsgKind::Information);
        return false;
    }
    m_store.rename(current()->nr, *name);
    reload();
    return true;
}

bool ReportChooser::remove()
{
    if (!current())
        return false;
    if (ReportStore::isShipped(current()->nr)) {
        MsgDlg(kMsgShipped, MsgKind::Information);
        return false;
    }
    const QString text = QStringLiteral("Wollen Sie den Bericht \"%1\" wirklich löschen?").arg(current()->name);
    if (MsgDlg(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return false;
    m_store.remove(current()->nr);
    reload();
    return true;
}

void ReportChooser::saveCurrentLayout(const QByteArray& text)
{
    if (current())
        m_store.saveLayout(current()->nr, text);
}

void ReportChooser::close()
{
    const ReportEntry* e = current();
    if (!e)
        return;
    ReportStore::writeDefault(m_ini, e->typ, e->nr);
    BerichtNr = e->nr;
    BerichtName = e->name;
}

}
