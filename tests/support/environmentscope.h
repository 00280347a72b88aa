#pragma once
// An environment variable set for a test's scope, with what it was before
// put back at the end: the tests of a program run one after another in one
// process, so a variable left set (a Word version read as the program
// starts) would reach the tests after it.

#include <QByteArray>

#include <optional>

class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const QByteArray& value) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name))
            before_ = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvironmentScope()
    {
        if (before_)
            qputenv(name_, *before_);
        else
            qunsetenv(name_);
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> before_;
};
