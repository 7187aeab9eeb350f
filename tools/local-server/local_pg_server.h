#pragma once
// A PostgreSQL cluster of a test's or a benchmark's own, in a temporary folder,
// reached on a Unix socket there and, when it asks for passwords, on 127.0.0.1. The server refuses to run as
// root, so a root caller runs its programs as the postgres user the package made.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace practice::local {

class Server {
public:
    // In a temporary folder that goes with the server, or in `folder`, where the
    // cluster stays for the next run (a benchmark's generated practices).
    explicit Server(const QString& folder = {}) : folder_(folder.isEmpty() ? temporary_.path() : folder) {
        QDir().mkpath(folder_);
        QFile::setPermissions(folder_, QFileDevice::Permissions(0x7777));
        const QStringList bins = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (!bins.isEmpty()) bin_ = "/usr/lib/postgresql/" + bins.last() + "/bin/";
    }
    ~Server() { stop(); }

    bool start() {
        if (!QFile::exists(folder_ + "/data/PG_VERSION") &&
            !run("initdb", {"-D", data(), "-A", "trust", "-U", "postgres", "--no-sync", "-E", "UTF8"}))
            return false;
        if (secured_ && !secure()) return false;
        const QString listen = secured_ ? "-c listen_addresses=127.0.0.1 -c ssl=on -p " + QString::number(port_)
                                        : "-c listen_addresses='' -p " + QString::number(port_);
        return run("pg_ctl", {"-D", data(), "-l", folder_ + "/log", "-w", "-o", "-k " + folder_ + " -F " + listen,
                              "start"}) &&
               (created_ || (created_ = createDatabase("practice")));
    }
    // A server as a practice runs one: TLS with a self-signed certificate on
    // 127.0.0.1 and a free port, and scram-sha-256 passwords for everyone but
    // postgres on its own socket. Called before start().
    void requirePasswords() {
        secured_ = true;
        port_ = freePort();
    }
    // postgresql://USER:PASSWORD@127.0.0.1:PORT/practice with the TLS options.
    QString tcpLocation(const QString& user, const QString& password, const QString& tls = "sslmode=require") const {
        return "postgresql://" + user + ":" + password + "@127.0.0.1:" + QString::number(port_) + "/practice?" + tls;
    }
    int port() const { return port_; }
    // The certificate a client checks the server against (verify-full).
    QString certificate() const { return folder_ + "/root.crt"; }
    // "fast" ends the sessions and stops cleanly; "immediate" as a power cut would.
    void stop(const QString& mode = "fast") {
        if (QFile::exists(data() + "/postmaster.pid")) run("pg_ctl", {"-D", data(), "-m", mode, "-w", "stop"});
    }
    bool restart() { return run("pg_ctl", {"-D", data(), "-m", "fast", "-w", "restart"}); }
    // A statement from a client of its own, as psql sends it. With `expect`, it holds only when the statement's one value reads so.
    bool psql(const QString& statement, const QString& database = "practice", const QString& expect = {}) {
        QString out;
        return run("psql", {"-h", folder_, "-p", QString::number(port_), "-U", "postgres", "-d", database, "-v", "ON_ERROR_STOP=1", "-Atc",
                            statement}, &out) &&
               (expect.isNull() || out.trimmed() == expect);
    }
    QString folder() const { return folder_; }
    QString location(const QString& database = "practice") const {
        return "postgresql://postgres@localhost:" + QString::number(port_) + "/" + database + "?host=" + folder_;
    }
    // A database of that name, made when it is not there yet.
    bool createDatabase(const QString& name) {
        return psql("SELECT 1 FROM pg_database WHERE datname = '" + name + "'", "postgres", "1") ||
               run("createdb", {"-h", folder_, "-p", QString::number(port_), "-U", "postgres", name});
    }
    bool available() const { return !bin_.isEmpty() && QFile::exists(bin_ + "initdb"); }

private:
    QString data() const { return folder_ + "/data"; }
    bool secure() {
        QFile hba(folder_ + "/pg_hba.conf");
        if (!hba.open(QIODevice::WriteOnly)) return false;
        hba.write("local all postgres trust\nlocal all all scram-sha-256\n"
                  "hostssl all all 127.0.0.1/32 scram-sha-256\n");
        hba.close();
        return run("cp", {folder_ + "/pg_hba.conf", data() + "/pg_hba.conf"}) &&
               run("openssl", {"req", "-new", "-x509", "-days", "2", "-nodes", "-subj", "/CN=127.0.0.1", "-addext",
                               "subjectAltName=IP:127.0.0.1", "-keyout", data() + "/server.key", "-out",
                               data() + "/server.crt"}) &&
               run("chmod", {"600", data() + "/server.key"}) &&
               QFile::copy(data() + "/server.crt", certificate());
    }
    static int freePort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        int port = 0;
        if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
            port = ntohs(a.sin_port);
        if (s >= 0) ::close(s);
        return port;
    }
    bool run(const QString& program, const QStringList& args, QString* out = nullptr) {
        QProcess p;
        const QString path = QFile::exists(bin_ + program) ? bin_ + program : program;
        if (::geteuid() == 0)
            p.start("runuser", QStringList{"-u", "postgres", "--", path} + args);
        else
            p.start(path, args);
        const bool ran = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
        return ran;
    }
    QTemporaryDir temporary_;
    QString folder_;
    bool secured_ = false;
    int port_ = 5432; // the socket's name carries it too
    QString bin_;
    bool created_ = false;
};

} // namespace practice::local
