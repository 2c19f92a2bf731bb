// What the bridges share: each stands for the singleton of one Java class. Any thread may call them.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "engine/java.h"

namespace hostplugin {

using Text = const std::string&;

class AndroidPluginBase {
public:
    explicit AndroidPluginBase(const char* className) : m_className(className) {
        if (engine::java::Host* host = engine::java::host()) host->bind(className);
    }
    AndroidPluginBase(const AndroidPluginBase&) = delete;
    AndroidPluginBase& operator=(const AndroidPluginBase&) = delete;
    virtual ~AndroidPluginBase() = default;

protected:
    // A call that fails gives false, 0 or the empty text.
    template <class Result = engine::java::Void, class... Arguments>
    Result call(std::string_view method, const Arguments&... arguments) const {
        return engine::java::call<Result>(engine::java::Receiver::Singleton, m_className, method,
                                          arguments...)
            .value_or(Result{});
    }

private:
    const char* m_className;
};

// A bridge whose Java side answers. Answers are ignored until it has a delegate, which it does not own.
template <class Delegate>
class AnsweringPlugin : public AndroidPluginBase {
public:
    using AndroidPluginBase::AndroidPluginBase;

    Delegate* __getDelegate() const { return m_delegate; }
    void setDelegate(Delegate* delegate) { m_delegate = delegate; }

private:
    std::atomic<Delegate*> m_delegate = nullptr;
};

}  // namespace hostplugin
