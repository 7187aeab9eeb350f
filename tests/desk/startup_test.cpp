// The desk's start, as a person meets it: the program itself, run with a home
// folder of the test's own. Only --demo, or the first start on a machine with
// no settings at all, sets up a practice; every other missing, empty or
// damaged database is named in one message and the desk exits with status 1,
// creating nothing.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

#include <map>

namespace {

struct Outcome {
    int status = -1;
    QString out, err;
};

struct DeskStart : ::testing::Test {
    void SetUp() override {
#ifndef PRACTICE_DESK
        GTEST_SKIP() << "the desk's program is built only with Qt Widgets";
#endif
    }
    Outcome desk(const QStringList& args, const std::map<QString, QString>& extra = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : extra)
            env.insert(name, value);
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
#ifdef PRACTICE_DESK
        p.start(PRACTICE_DESK, QStringList{"--check", "--today", "11/23/2026"} + args);
#endif
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    void settings(const QByteArray& text) {
        QDir().mkpath(home.filePath("config/practice-desk"));
        QFile f(home.filePath("config/practice-desk/practice-desk.conf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // One message, naming what it is about.
    static void refused(const Outcome& r, const QString& names, const char* why) {
        EXPECT_EQ(r.status, 1) << r.err.toStdString();
        EXPECT_EQ(r.err.count("practice-desk:"), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(names)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(why)) << r.err.toStdString();
    }
    QTemporaryDir home;
};

TEST_F(DeskStart, OnlyAFirstStartOrDemoSetsUpAPractice) {
    const QString path = home.filePath("data/practice-desk/practice.sqlite");
    const Outcome first = desk({});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(first.err.contains("sets up the demo practice at " + path)) << first.err.toStdString();
    EXPECT_EQ(first.out, "Practice Desk — " + path + ": 240 appointments\n");
    const Outcome again = desk({});
    EXPECT_EQ(again.status, 0);
    EXPECT_FALSE(again.err.contains("demo")) << "said at the first start only: " << again.err.toStdString();

    const QString elsewhere = home.filePath("elsewhere.sqlite");
    refused(desk({"--database", elsewhere}), elsewhere, "There is no practice database at");
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_EQ(desk({"--database", elsewhere, "--demo"}).status, 0);
    EXPECT_TRUE(QFile::exists(elsewhere));
}

// The settings are the user's own and never hold a password. A file's users
// are added at the command line, the first by whoever holds the file, the
// next by its administrator; then the desk opens for a user with the right
// password only.
TEST_F(DeskStart, SettingsStayPrivateAndAFilesUsersAreAddedAtTheCommandLine) {
    const QString path = home.filePath("practice.sqlite"), conf = home.filePath("config/practice-desk/practice-desk.conf");
    settings("database=" + path.toUtf8() + "\nlock_minutes=5\n");
    QFile::setPermissions(conf, QFileDevice::Permissions(0x6644));
    EXPECT_EQ(desk({"--demo"}).status, 0);
    EXPECT_EQ(QFile::permissions(conf) & QFileDevice::Permissions(0x6077), QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        << "readable and writable by its owner, by nobody else";

    const Outcome first = desk({"--add-user", "ines", "--role", "practice_admin"},
                               {{"PRACTICE_DESK_NEW_PASSWORD", "admin pass 1"}});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.startsWith("ines can log in to " + path)) << first.out.toStdString();
    const std::map<QString, QString> maria{{"PRACTICE_DESK_NEW_PASSWORD", "front desk 1"},
                                           {"PRACTICE_DESK_PASSWORD", "admin pass 2"}};
    refused(desk({"--add-user", "maria", "--user", "ines"}, maria), path, "did not accept the user name and password");
    std::map<QString, QString> right = maria;
    right["PRACTICE_DESK_PASSWORD"] = "admin pass 1";
    EXPECT_EQ(desk({"--add-user", "maria", "--user", "ines"}, right).status, 0);

    refused(desk({}), path, "has users: log in with --user NAME");
    const Outcome in = desk({"--user", "maria"}, {{"PRACTICE_DESK_PASSWORD", "front desk 1"}});
    EXPECT_EQ(in.status, 0) << in.err.toStdString();
    EXPECT_FALSE((in.out + in.err).contains("front desk 1")) << "no password is ever written out";

    for (const QByteArray& secret : {"database=" + path.toUtf8() + "\npassword=front desk 1\n",
                                     QByteArray("database=postgresql://maria:secret@localhost/practice\n")}) {
        settings(secret);
        refused(desk({"--user", "maria"}, {{"PRACTICE_DESK_PASSWORD", "front desk 1"}}), conf, "holds a password");
    }
}

TEST_F(DeskStart, SettingsThatNameNoDatabaseOrAnUnmountedShareCreateNothing) {
    settings(QByteArray("\x01\xff garbage [[[\n=\n", 17));
    refused(desk({}), home.filePath("config/practice-desk/practice-desk.conf"), "names no practice database");
    const QString share = home.filePath("share/practice.sqlite");
    settings("database=" + share.toUtf8() + "\n");
    refused(desk({}), share, "Is the practice's share mounted?");
    EXPECT_FALSE(QDir(home.filePath("share")).exists());
    EXPECT_FALSE(QDir(home.filePath("data")).exists()) << "no demo practice was made instead";
}

// A table dropped, pages overwritten, an empty file: one message naming the
// file and what is wrong, never a crash and never an empty day.
TEST_F(DeskStart, ADamagedDatabaseIsNamedAndNotOpened) {
    const QString path = home.filePath("practice.sqlite");
    ASSERT_EQ(desk({"--database", path, "--demo"}).status, 0);
    QFile::copy(path, path + ".copy");
    for (const char* table : {"resources", "group_members"}) {
        QFile::remove(path);
        QFile::copy(path + ".copy", path);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "dropper");
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            ASSERT_TRUE(QSqlQuery(db).exec(QString("DROP TABLE ") + table));
        }
        QSqlDatabase::removeDatabase("dropper");
        refused(desk({"--database", path}), path, QString("its table \"%1\" is missing").arg(table).toUtf8().constData());
    }
    QFile::remove(path);
    QFile::copy(path + ".copy", path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(2 * 4096);
    file.write(QByteArray(3 * 4096, '\xab'));
    file.close();
    refused(desk({"--database", path}), path, "is damaged and cannot be used");
    QFile empty(home.filePath("empty.sqlite"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    refused(desk({"--database", empty.fileName()}), empty.fileName(), "holds no practice");
}

} // namespace
