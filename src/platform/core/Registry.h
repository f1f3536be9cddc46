#pragma once
#include <cassert>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeInfo.h"

// Declares one behaviour class's fields and callable methods by name. Each class does this once,
// in a static Describe(Registry<T>&), and registers it with HARVOK_REGISTER(T) in its .cpp file.
template <class T>
class Registry {
public:
    explicit Registry(TypeInfo& typeInfo) : info(typeInfo) {}

    // A field that holds no numbers (flags, names, references, colours).
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> Registry& Field(const std::string& name, V Owner::*member) {
        static_assert(!HoldsNumbers<V>::value, "a field of numbers declares the range it may take from data");
        return Add(name, member);
    }

    // A field of numbers (a number, a vector, a list of them) with the values the game can meet,
    // both ends included. A number from data outside them, or any item of a list outside them, is
    // refused like a value of the wrong kind, and the field keeps what it held: a counter that
    // starts near the end of an int would overflow, and a huge mass, speed or size turns the
    // physics into NaN.
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> Registry& Field(const std::string& name, V Owner::*member, NumberRange range) {
        static_assert(HoldsNumbers<V>::value, "only a field of numbers has a range");
        assert(range.low <= range.high && "a range runs from its low end to its high end");
        Add(name, member);
        FieldInfo& field = info.fields.back();
        field.range = range;
        field.load = [read = std::move(field.load), range](Behaviour& b, const nlohmann::json& j, LoadContext& ctx) {
            if (std::string error = NumberOutOfRange(j, range); !error.empty()) return error;
            return read(b, j, ctx);
        };
        return *this;
    }

    template <class Owner>
    requires std::is_base_of_v<Owner, T> Registry& Method(const std::string& name, void (Owner::*method)()) {
        // The false records that no argument is taken; one passed anyway is ignored. The empty
        // string returned means success.
        info.methods.push_back({name, false, [method](Behaviour& b, const MethodArg&) {
                                    (static_cast<T&>(b).*method)();
                                    return std::string();
                                }});
        return *this;
    }

    template <class A, class Owner>
    requires std::is_base_of_v<Owner, T> Registry& Method(const std::string& name, void (Owner::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info.methods.push_back({name, true, [method](Behaviour& b, const MethodArg& arg) {
                                    // Checked before the call, so on an error the method has not
                                    // run.
                                    if (std::string error = ArgOutOfRange<Arg>(arg); !error.empty()) return error;
                                    (static_cast<T&>(b).*method)(ConvertArg<Arg>(arg));
                                    return std::string();
                                }});
        return *this;
    }

private:
    template <class V, class Owner>
    Registry& Add(const std::string& name, V Owner::*member) {
        FieldInfo field;
        field.name = name;
        field.isReference = FieldCodec<V>::isReference;
        field.load = [member](Behaviour& b, const nlohmann::json& j, LoadContext& ctx) {
            return FieldCodec<V>::Read(j, static_cast<T&>(b).*member, ctx);
        };
        field.dump = [member](const Behaviour& b, nlohmann::json& out) {
            out = FieldCodec<V>::Write(static_cast<const T&>(b).*member);
        };
        field.copy = [member](const Behaviour& src, Behaviour& dst, const CopyContext& ctx) {
            FieldCodec<V>::Copy(static_cast<const T&>(src).*member, static_cast<T&>(dst).*member, ctx);
        };
        info.fields.push_back(std::move(field));
        return *this;
    }

    // What is wrong with a number that the argument's type cannot hold, or nothing.
    template <class Arg>
    static std::string ArgOutOfRange(const MethodArg& arg) {
        const double* d = std::get_if<double>(&arg);
        // Only a number meant for a numeric parameter is checked; ConvertArg can turn any number
        // into a bool.
        if (!d || !std::is_arithmetic_v<Arg> || std::is_same_v<Arg, bool>) return {};
        if (!std::isfinite(*d)) return "the argument is not a finite number";
        double low = 0, high = 0;  // high is excluded for whole numbers
        if constexpr (std::is_floating_point_v<Arg>) {
            low = std::numeric_limits<Arg>::lowest();
            high = std::numeric_limits<Arg>::max();
            if (*d >= low && *d <= high) return {};
        } else if constexpr (std::is_arithmetic_v<Arg>) {
            // The limit is a power of two, which a double holds exactly, whereas the largest
            // 64-bit integer would be rounded. For a 32-bit int the accepted range is -2147483648
            // up to, but not including, 2147483648.
            high = std::ldexp(1.0, std::numeric_limits<Arg>::digits);
            low = std::is_signed_v<Arg> ? -high : 0.0;
            if (*d >= low && *d < high) return {};
            // Makes the message show the largest whole value: 255 instead of 256 for an 8-bit
            // unsigned argument.
            high -= 1;
        }
        std::ostringstream text;
        // The default six digits would print 2147483647 as 2.14748e+09.
        text.precision(15);
        text << "the argument " << *d << " is out of range (" << low << " to " << high << ")";
        return text.str();
    }

    template <class Arg>
    static Arg ConvertArg(const MethodArg& arg) {
        if constexpr (std::is_same_v<Arg, bool>) {
            if (auto* v = std::get_if<bool>(&arg)) return *v;
            if (auto* d = std::get_if<double>(&arg)) return *d != 0;
            return false;
        } else if constexpr (std::is_arithmetic_v<Arg>) {
            // The cast drops the fraction for whole-number types, so 2.9 becomes 2. ArgOutOfRange
            // must have passed first, since casting a value that does not fit is undefined.
            if (auto* d = std::get_if<double>(&arg)) return static_cast<Arg>(*d);
            if (auto* v = std::get_if<bool>(&arg)) return static_cast<Arg>(*v ? 1 : 0);
            return Arg{};
        } else {
            // Every other parameter type must be constructible from a string; a number or bool
            // gives it a default value instead.
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            return Arg{};
        }
    }

    TypeInfo& info;
};

// Registers T under its name at start-up.
template <class T>
struct TypeRegistration {
    explicit TypeRegistration(const char* name) {
        TypeInfo& info = TypeRegistry::Add(name, typeid(T));
        info.create = [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); };
        // Behaviour's own calls, not a class's overrides, are what name lookup finds in Behaviour.
        info.updates = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        info.fixedUpdates = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
        Registry<T> registry(info);
        T::Describe(registry);
    }
};

// The class name becomes both the registered name and part of a variable name, so T must be a
// plain identifier without "::".
#define HARVOK_REGISTER(T) static const TypeRegistration<T> harvokRegistration_##T(#T)
