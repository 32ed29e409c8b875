#include "data/catalogimport.h"
#include "data/gamefiles.h"

#include "data/cataloglayout.h"
#include "data/catalognumbers.h"
#include "data/datafilelock.h"
#include "data/importjournal.h"
#include "data/importprogress.h"
#include "game/gamestate.h"
#include "platform/dbf/database.h"
#include "platform/fileidentity.h"
#include "platform/filelookup.h"
#include "platform/messageboxes.h"
#include "platform/namedvariables.h"
#include "platform/rawfilename.h"
#include "platform/settingserror.h"
#include "platform/settingsfile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

namespace {

constexpr int highestCatalog = 9;
// The progress caption moves every 50 questions and reads 100 % from the 500th on.
constexpr int progressStep = 50;
constexpr int progressLast = 500;

const QString hinweis = QStringLiteral("Hinweis");

// The pause after each progress step: the window system redraws the button meanwhile, the
// player's clicks wait.
void pauseTwentyMs()
{
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// katnr as numbers; a single number written by hand counts as a list of one.
QList<int> numbersOf(const QVariant& katnr)
{
    QList<int> numbers;
    if (katnr.typeId() == QMetaType::Double)
        numbers << katnr.toInt();
    for (const QVariant& value : katnr.toList())
        numbers << value.toInt();
    return numbers;
}

// Runs step; a fault of a table or of a settings file comes back as its message, empty when none.
template <typename Step>
QString faultOf(Step&& step)
{
    try {
        step();
        return {};
    } catch (const DbfError& error) {
        return error.message();
    } catch (const SettingsError& error) {
        return error.message();
    }
}

int firstByte(const QString& path)
{
    QFile file;
    char byte = 0;
    return RawFileName::open(file, path, QIODevice::ReadOnly) && file.getChar(&byte) ? static_cast<unsigned char>(byte)
                                                                                     : -1;
}

} // namespace

CatalogImport::CatalogImport(GameState& state, NamedVariables& variables, Parts parts)
    : m_state(state)
    , m_variables(variables)
    , m_parts(parts)
    , m_pause(pauseTwentyMs)
{
}

QString CatalogImport::dataFile(const QString& name) const
{
    return FileLookup::resolve(m_state.dataDirectory, name);
}

void CatalogImport::recover()
{
    const ImportJournal journal(m_state.dataDirectory);
    if (!journal.exists())
        return;
    Database& db = *m_parts.tables.database;
    const QString questions = db.tablePath(QStringLiteral("quiz"));
    const QString topics = db.tablePath(QStringLiteral("gebiet"));
    bool complete = false;
    ImportJournal::Undo undo;
    const QString fault = faultOf([&] {
        NamedVariables imported;
        if (SettingsFile::exists(dataFile(GameFiles::importedCatalogs())))
            SettingsFile::restore(dataFile(GameFiles::importedCatalogs()), imported);
        // The number is recorded only after every question is on the disk: then the import is complete.
        complete = numbersOf(imported.value(QStringLiteral("katnr"))).contains(journal.catalogNumber());
        if (!complete) {
            undo = journal.undo(questions, topics);
            // Part of the import stays in a changed table: the journal stays too, so that the
            // catalog is not offered again and imported a second time.
            if (undo.questions == ImportJournal::Undo::Questions::HoldsPartOfTheImport)
                return;
        }
        journal.finish();
    });
    if (!fault.isEmpty())
        m_parts.boxes->notice(nullptr,
                              QStringLiteral("Ein unterbrochenes Einspielen neuer Fragen ließ sich nicht "
                                             "rückgängig machen.\n\n%1\n\nBeim nächsten Start versucht das Spiel "
                                             "es wieder; bis dahin wird kein neuer Fragen-Katalog eingespielt.")
                                  .arg(fault),
                              hinweis);
    else if (!complete)
        reportUndo(undo);
}

// The three files of the main catalog by the names they have on the disk.
CatalogImport::MainFiles CatalogImport::mainFiles() const
{
    const Database& db = *m_parts.tables.database;
    const QFileInfo questions(db.tablePath(QStringLiteral("quiz")));
    return {questions.fileName(), QFileInfo(dataFile(questions.completeBaseName() + QStringLiteral(".DBT"))).fileName(),
            QFileInfo(db.tablePath(QStringLiteral("gebiet"))).fileName()};
}

// What the player learns of an undo at start-up; nothing when it simply took the import back.
void CatalogImport::reportUndo(const ImportJournal::Undo& undo) const
{
    using Questions = ImportJournal::Undo::Questions;
    const MainFiles files = mainFiles();
    QString text;
    if (undo.questions == Questions::OtherTable)
        text = replacedTablesText(undo);
    else if (undo.questions == Questions::HoldsPartOfTheImport)
        text = heldBackText(undo);
    else if (!undo.leftAlone.isEmpty())
        text = QStringLiteral("Ein früheres Einspielen des Fragen-Katalogs #%1 wurde unterbrochen und ist rückgängig "
                              "gemacht: %2 hat wieder %3 Fragen wie vor dem Einspielen.%4")
                   .arg(undo.number)
                   .arg(files.questions)
                   .arg(undo.questionsBefore)
                   .arg(leftAloneText(undo));
    else if (!undo.fingerprinted && undo.questionsRemoved > 0)
        text = QStringLiteral("Ein früheres Einspielen des Fragen-Katalogs #%1 wurde unterbrochen und rückgängig "
                              "gemacht: %2 Fragen wurden aus %3 entfernt, die Datei hat wieder %4 Fragen wie vor dem "
                              "Einspielen; %5 und %6 sind wieder wie vorher.\n\nDie Aufzeichnung des Einspielens "
                              "(%7) stammt von einer älteren Fassung des Spiels. Sie hält nur fest, wie viele Fragen "
                              "es vorher waren; ob die entfernten Fragen alle aus dem Katalog #%1 stammten, ließ sich "
                              "nicht prüfen.")
                   .arg(undo.number)
                   .arg(undo.questionsRemoved)
                   .arg(files.questions)
                   .arg(undo.questionsBefore)
                   .arg(files.memo, files.topics, ImportJournal::journalName());
    if (!text.isEmpty())
        m_parts.boxes->notice(nullptr, text, hinweis);
}

// The memo file or the topic table that an undo left as it is, each with the reason.
QString CatalogImport::leftAloneText(const ImportJournal::Undo& undo)
{
    if (undo.leftAlone.isEmpty())
        return {};
    return QStringLiteral("\n\nNicht zurückgesetzt wurde, was seitdem nicht mehr die Datei ist, in die eingespielt "
                          "wurde:\n\n%1.")
        .arg(undo.leftAlone.join(QStringLiteral(".\n")));
}

// The tables stay as they are; the player learns why the interrupted import was not taken back.
QString CatalogImport::replacedTablesText(const ImportJournal::Undo& undo) const
{
    const MainFiles files = mainFiles();
    return QStringLiteral(
               "Ein früheres Einspielen des Fragen-Katalogs #%1 wurde unterbrochen. Es wird nicht rückgängig "
               "gemacht, denn die Dateien sind seitdem nicht mehr die, in die eingespielt wurde:\n\n%2.\n\n"
               "%3, %4 und %5 bleiben, wie sie sind. Die Aufzeichnung des Einspielens (%6 und %7) wurde "
               "gelöscht.")
        .arg(undo.number)
        .arg(undo.why, files.questions, files.memo, files.topics, ImportJournal::journalName(),
             ImportJournal::backupName());
}

// Part of the import is in a question table that changed since: taking it back could delete
// questions that are not the catalog's, offering the catalog again would bring them twice. The
// player decides, and learns how.
QString CatalogImport::heldBackText(const ImportJournal::Undo& undo) const
{
    const MainFiles files = mainFiles();
    const QString catalog = QStringLiteral("KAT00%1").arg(undo.number);
    return QStringLiteral(
               "Ein früheres Einspielen des Fragen-Katalogs #%1 wurde unterbrochen. %2 enthält schon einen Teil seiner "
               "Fragen, ist seitdem aber verändert worden:\n\n%3.\n\nDarum nimmt das Spiel diese Fragen nicht selbst "
               "heraus, denn es könnte dabei Fragen löschen, die nicht aus diesem Katalog stammen. %2, %4 und %5 "
               "bleiben, wie sie sind, und bis das geklärt ist, wird kein neuer Fragen-Katalog eingespielt.\n\n"
               "So lässt es sich klären, während das Spiel beendet ist:\n"
               "– Die Fragen behalten, wie sie sind: %6.QUZ und %6.DBT löschen (sonst kämen seine Fragen doppelt "
               "hinzu), danach %7 und %8.\n"
               "– Oder %2, %4 und %5 aus einer Sicherung von vor dem Einspielen zurücklegen (%8 ist die Kopie von %5 "
               "von damals); dann bietet das Spiel den Katalog #%1 neu an.")
        .arg(undo.number)
        .arg(files.questions, undo.why, files.memo, files.topics, catalog, ImportJournal::journalName(),
             ImportJournal::backupName());
}

int CatalogImport::nextWaitingCatalog() const
{
    // One listing for all of them: at every start none is there as a rule.
    const QStringList entries = FileLookup::entries(m_state.dataDirectory);
    for (int n = 1; n <= highestCatalog; ++n) {
        if (!m_passedOver.contains(n) && FileLookup::among(entries, QStringLiteral("KAT00%1.QUZ").arg(n)))
            return n;
    }
    return 0;
}

void CatalogImport::offerNewCatalogs()
{
    for (int n = nextWaitingCatalog(); n != 0; n = nextWaitingCatalog()) {
        const QString text = QStringLiteral("gefundenen Fragenkatalog #%1 übernehmen ?   ").arg(n);
        if (m_parts.boxes->yesNo(nullptr, text, QStringLiteral(" neuer Fragenkatalog "),
                                 MessageBoxes::ForegroundQuestionStyle, 0)
            != MessageBoxes::Yes)
            return;
        update(QStringLiteral("kat00%1").arg(n));
    }
}

bool CatalogImport::update(const QString& name)
{
    const QString base = name.trimmed();
    if (base.isEmpty())
        return true;
    const int n = base.mid(5, 1).toInt();
    const QString file = QFileInfo(dataFile(base + QStringLiteral(".QUZ"))).fileName();

    QList<int> katnr;
    bool done = loadImportedNumbers(file, &katnr);
    if (done && katnr.contains(n))
        m_parts.boxes->notice(nullptr, QStringLiteral("Dieser Fragen-Katalog wurde bereits eingespielt !"), hinweis);
    else if (done)
        done = importCatalog(base, n);
    // A catalog that stays (not imported, or not deletable) is not offered again in this run.
    if (!done || !deleteCatalogFiles(base))
        m_passedOver.insert(n);
    m_parts.tables.database->select(GameFiles::catalogArea);
    return true;
}

bool CatalogImport::loadImportedNumbers(const QString& file, QList<int>* katnr)
{
    const QString fault = faultOf([&] {
        if (SettingsFile::exists(dataFile(GameFiles::importedCatalogs())))
            SettingsFile::restore(dataFile(GameFiles::importedCatalogs()), m_variables);
        else
            m_variables.set(QStringLiteral("katnr"), QVariantList());
        CatalogNumbers::fromKatnr(m_variables.value(QStringLiteral("katnr")), dataFile(GameFiles::importedCatalogs()));
    });
    if (!fault.isEmpty()) {
        notImported(file,
                    fault
                        + QStringLiteral("\n\nOhne die Liste der eingespielten Kataloge könnten Fragen "
                                         "doppelt übernommen werden."));
        return false;
    }
    *katnr = numbersOf(m_variables.value(QStringLiteral("katnr")));
    return true;
}

bool CatalogImport::importCatalog(const QString& name, int n)
{
    Database& db = *m_parts.tables.database;
    const QString table = name + QStringLiteral(".QUZ");
    const QString file = QFileInfo(dataFile(table)).fileName();
    const ImportJournal journal(m_state.dataDirectory);
    if (journal.exists()) {
        notImported(file,
                    QStringLiteral("Ein früheres Einspielen wurde unterbrochen und ist noch nicht "
                                   "rückgängig gemacht (Datei %1). Was zu tun ist, sagt die Meldung beim Start des "
                                   "Spiels.")
                        .arg(ImportJournal::journalName()));
        return false;
    }

    // A table the game may only read takes no question: say so before anything is written.
    const QString readOnly = readOnlyTables();
    if (!readOnly.isEmpty()) {
        notImported(file, readOnly);
        return false;
    }

    // The progress shows from the start of the import until it ends, whichever way it ends.
    const auto endProgress = [this] {
        if (m_parts.progress)
            m_parts.progress->end();
    };
    const auto progressEndsWithTheImport = qScopeGuard(endProgress);
    if (m_parts.progress)
        m_parts.progress->begin();
    db.select(GameFiles::topicArea);
    // The topic index file is the first thing written: a full disk already shows here.
    QString fault = faultOf(
        [&] { db.area(GameFiles::topicArea).createIndex(QStringLiteral("quizg"), QStringLiteral("name")); });
    if (!fault.isEmpty()) {
        endProgress();
        notImported(file, fault);
        return false;
    }
    const int originalByte = firstByte(dataFile(table));
    m_parts.tables.lock->encrypt(table, true);

    // Everything is checked before the first question is appended.
    QList<WrittenFile> written;
    fault = faultOf([&] {
        validate(db.use(GameFiles::newCatalogArea, name));
        written = filesWrittenInto();
        journal.begin(n, db.area(GameFiles::catalogArea).table(), db.area(GameFiles::topicArea).table().path(),
                      db.area(GameFiles::newCatalogArea).table(), m_sourceFieldOf);
    });
    if (!fault.isEmpty()) {
        db.close(GameFiles::newCatalogArea);
        restoreFirstByte(table, originalByte);
        endProgress();
        notImported(file, fault);
        return false;
    }

    fault = faultOf([&] {
        appendQuestions(db.area(GameFiles::newCatalogArea));
        countTopics();
        db.commitAll();
        // Questions written into a file that was moved out of the folder meanwhile are not in the
        // catalog the game finds next time: that is no import, and the new catalog must stay.
        const QStringList replaced = replacedSince(written);
        if (!replaced.isEmpty())
            throw DbfError(DbfError::Kind::WriteFailed, replaced.first(),
                           QStringLiteral("Die Datei wurde während des Einspielens durch eine andere ersetzt."));
    });
    if (fault.isEmpty()) {
        db.close(GameFiles::newCatalogArea);
        m_parts.tables.lock->crypt(table);
        endProgress();
        fault = recordNumber(n);
    }
    if (!fault.isEmpty()) {
        endProgress();
        rollBack(journal, written, fault);
        restoreFirstByte(table, originalByte);
        notImported(file, fault);
        return false;
    }
    journal.finish();
    m_parts.boxes->notice(nullptr, QStringLiteral("Der neue Fragen-Katalog wurde erfolgreich eingespielt !"), hinweis);
    return true;
}

// The files the import writes into, as they are now: one moved over them later holds none of it.
QList<CatalogImport::WrittenFile> CatalogImport::filesWrittenInto() const
{
    Database& db = *m_parts.tables.database;
    const DbfTable& questions = db.area(GameFiles::catalogArea).table();
    QStringList paths{questions.path(), db.area(GameFiles::topicArea).table().path()};
    if (!questions.memoPath().isEmpty())
        paths << questions.memoPath();
    QList<WrittenFile> files;
    for (const QString& path : paths)
        files.append({path, FileIdentity::of(path)});
    return files;
}

// The paths of those files that name another file now than when the import began.
QStringList CatalogImport::replacedSince(const QList<WrittenFile>& written)
{
    QStringList replaced;
    for (const WrittenFile& file : written) {
        if (!(FileIdentity::of(file.path) == file.identity))
            replaced << file.path;
    }
    return replaced;
}

// The main catalog or the topic table opened for reading only, as a sentence naming them; empty
// when the import can write both.
QString CatalogImport::readOnlyTables() const
{
    QStringList names;
    for (int area : {GameFiles::catalogArea, GameFiles::topicArea}) {
        const DbfTable& table = m_parts.tables.database->area(area).table();
        if (table.isReadOnly())
            names << QFileInfo(table.path()).fileName();
    }
    if (names.isEmpty())
        return {};
    if (names.size() == 1)
        return QStringLiteral("Die Datei %1 ist schreibgeschützt. Um neue Fragen einzuspielen, muss das Spiel in sie "
                              "schreiben können; es wurde keine Frage übernommen.")
            .arg(names.first());
    return QStringLiteral("Die Dateien %1 sind schreibgeschützt. Um neue Fragen einzuspielen, muss das Spiel in beide "
                          "schreiben können; es wurde keine Frage übernommen.")
        .arg(names.join(QStringLiteral(" und ")));
}

// Every field the import copies must be there, and every question must fit the main catalog and its
// topic the topic table; a fault raises DbfError naming the new catalog.
void CatalogImport::validate(WorkArea& catalog)
{
    const DbfTable& source = catalog.table();
    const DbfTable& target = m_parts.tables.database->area(GameFiles::catalogArea).table();
    m_sourceFieldOf = QList<int>(target.fields().size(), -1);
    int topicField = -1;
    for (const DbfField& field : CatalogLayout::questionCatalog()) {
        const int from = source.fieldIndex(field.name);
        if (from < 0)
            throw DbfError(DbfError::Kind::UnknownField, source.path(),
                           QStringLiteral("Das Feld „%1“ eines Fragen-Katalogs fehlt.").arg(field.name));
        m_sourceFieldOf[target.requireField(field.name)] = from;
        if (topicField < 0)
            topicField = from; // the first field of a question is its topic
    }

    m_newPerTopic.clear();
    QHash<QString, qsizetype> topicPlace;
    for (int recno = 1; recno <= source.recordCount(); ++recno) {
        try {
            target.checkCopy(source, recno, m_sourceFieldOf);
        } catch (const DbfError& error) {
            if (error.fileName() != target.path())
                throw; // the new catalog itself is damaged
            throw DbfError(
                error.kind(), source.path(),
                QStringLiteral("Frage %1 passt nicht in den Hauptkatalog: %2").arg(recno).arg(error.fault()));
        }
        const QString topic = source.value(recno, topicField).toString();
        const auto place = topicPlace.constFind(topic);
        if (place != topicPlace.cend()) {
            ++m_newPerTopic[*place].second;
        } else {
            topicPlace.insert(topic, m_newPerTopic.size());
            m_newPerTopic.append({topic, 1});
        }
    }
    checkTopicCounts(source.path());
}

// The topic counts after the import must fit the topic table, new topics with their names.
void CatalogImport::checkTopicCounts(const QString& source)
{
    WorkArea& topics = m_parts.tables.database->area(GameFiles::topicArea);
    const int nameField = topics.table().requireField(QStringLiteral("name"));
    const int countField = topics.table().requireField(QStringLiteral("anz"));
    // Spellings the topic order takes as one topic add up, as they do when the counts are written.
    QMap<int, qlonglong> addedPerRecord;
    for (const auto& [topic, count] : std::as_const(m_newPerTopic)) {
        qlonglong after = count;
        if (topics.seek(topic))
            after = topics.fieldGet(countField).toLongLong() + (addedPerRecord[topics.recNo()] += count);
        QList<QVariant> values(topics.table().fields().size());
        values[nameField] = topic;
        values[countField] = after;
        try {
            topics.table().checkValues(values);
        } catch (const DbfError& error) {
            throw DbfError(error.kind(), source,
                           QStringLiteral("Das Sachgebiet „%1“ passt nicht in die Sachgebiete: %2")
                               .arg(topic.trimmed(), error.fault()));
        }
    }
}

// The questions collect in memory and reach the main catalog in large writes; a crash before they
// are all there is undone by the journal, as is a failed write.
void CatalogImport::appendQuestions(WorkArea& catalog)
{
    WorkArea& questions = m_parts.tables.database->area(GameFiles::catalogArea);
    questions.table().setWritesDeferred(true);
    for (int x = 1; x <= catalog.recCount(); ++x) {
        if (x % progressStep == 0 && x <= progressLast)
            showProgress(x / 5);
        questions.appendCopy(catalog.table(), x, m_sourceFieldOf);
        ++m_state.questionCount;
    }
    questions.table().setWritesDeferred(false);
}

// Adds the new questions to their topics' counts, each topic once; new topics are appended in the
// order the catalog brings them up.
void CatalogImport::countTopics()
{
    WorkArea& topics = m_parts.tables.database->area(GameFiles::topicArea);
    const int nameField = topics.table().requireField(QStringLiteral("name"));
    const int countField = topics.table().requireField(QStringLiteral("anz"));
    for (const auto& [topic, count] : std::as_const(m_newPerTopic)) {
        if (topics.seek(topic)) {
            topics.fieldPut(countField, topics.fieldGet(countField).toLongLong() + count);
            continue;
        }
        QList<QVariant> values(topics.table().fields().size());
        values[nameField] = topic;
        values[countField] = count;
        topics.append(values);
    }
    m_state.topicCount = topics.recCount();
}

QString CatalogImport::recordNumber(int n)
{
    const QVariant before = m_variables.value(QStringLiteral("katnr"));
    QVariantList katnr = before.typeId() == QMetaType::Double ? QVariantList{before} : before.toList();
    katnr << n;
    m_variables.set(QStringLiteral("katnr"), katnr);
    const QString fault = faultOf(
        [&] { SettingsFile::save(dataFile(GameFiles::importedCatalogs()), QStringLiteral("katn*"), m_variables); });
    if (!fault.isEmpty())
        m_variables.set(QStringLiteral("katnr"), before);
    return fault;
}

// Takes back what a failed import appended: the tables are closed, put back by the journal as far
// as they are still the files the import wrote into, and opened again as at start-up. fault gets
// what happened.
void CatalogImport::rollBack(const ImportJournal& journal, const QList<WrittenFile>& written, QString& fault)
{
    Database& db = *m_parts.tables.database;
    const QString questions = db.area(GameFiles::catalogArea).table().path();
    const QString topics = db.area(GameFiles::topicArea).table().path();
    db.close(GameFiles::newCatalogArea);
    db.close(GameFiles::catalogArea);
    db.close(GameFiles::topicArea);
    const QStringList replaced = replacedSince(written);
    ImportJournal::Undo undo;
    const QString undoFault = faultOf([&] {
        undo = journal.undo(questions, topics, replaced);
        if (undo.questions != ImportJournal::Undo::Questions::HoldsPartOfTheImport)
            journal.finish();
    });
    using Questions = ImportJournal::Undo::Questions;
    if (!undoFault.isEmpty())
        fault += QStringLiteral("\n\nDie schon übernommenen Fragen ließen sich nicht entfernen (%1); das Spiel "
                                "entfernt sie beim nächsten Start.")
                     .arg(undoFault);
    else if (undo.questions == Questions::PutBack)
        fault += QStringLiteral("\n\nDie schon übernommenen Fragen wurden wieder entfernt.") + leftAloneText(undo);
    else if (undo.questions == Questions::OtherTable)
        fault += QStringLiteral("\n\n%1. Diese Datei enthält keine Frage des neuen Katalogs; sie bleibt, wie sie ist, "
                                "ebenso %2 und %3.")
                     .arg(undo.why, mainFiles().memo, mainFiles().topics);
    else
        fault += QStringLiteral("\n\n") + heldBackText(undo);
    reopenTables();
}

void CatalogImport::reopenTables()
{
    Database& db = *m_parts.tables.database;
    WorkArea& topics = db.use(GameFiles::topicArea, QStringLiteral("gebiet"));
    m_state.topicCount = topics.recCount();
    try {
        topics.createIndex(QStringLiteral("quizg"), QStringLiteral("name"));
    } catch (const DbfError&) {
        // The order is in place; only its file could not be written (a full disk), and the
        // game rebuilds that file from the table whenever it opens the index.
    }
    m_state.questionCount = db.use(GameFiles::catalogArea, QStringLiteral("quiz")).recCount();
}

bool CatalogImport::deleteCatalogFiles(const QString& name) const
{
    for (const char* extension : {".QUZ", ".DBT"})
        QFile::remove(dataFile(name + QLatin1String(extension)));
    return !FileLookup::exists(m_state.dataDirectory, name + QStringLiteral(".QUZ"));
}

void CatalogImport::showProgress(int percent) const
{
    if (m_parts.progress)
        m_parts.progress->show(percent);
    if (m_pause)
        m_pause();
}

void CatalogImport::notImported(const QString& file, const QString& fault) const
{
    m_parts.boxes->notice(nullptr,
                          QStringLiteral("Der Fragen-Katalog %1 wurde nicht eingespielt.\n\n%2\n\nDie Datei bleibt im "
                                         "Datenordner; das Spiel geht mit den bisherigen Fragen weiter.")
                              .arg(file, fault),
                          hinweis);
}

// A catalog that stays behind keeps the first byte it came with.
void CatalogImport::restoreFirstByte(const QString& table, int byte) const
{
    QFile file;
    if (byte < 0 || !RawFileName::open(file, dataFile(table), QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return;
    const char c = char(byte);
    file.write(&c, 1);
}
