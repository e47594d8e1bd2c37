#pragma once

// Container element for the tests: owns its value on the heap (so a missed destructor or a double
// one shows under the sanitizers), counts the live instances and has a virtual destructor. Its
// bytes can be moved, as the containers require.
class TrackedValue {
public:
    static int& Live()
    {
        static int live = 0;
        return live;
    }

    TrackedValue()
        : m_value(new int(0))
    {
        Live()++;
    }
    TrackedValue(int value)
        : m_value(new int(value))
    {
        Live()++;
    }
    TrackedValue(const TrackedValue& other)
        : m_value(new int(*other.m_value))
    {
        Live()++;
    }
    TrackedValue& operator=(const TrackedValue& other)
    {
        *m_value = *other.m_value;
        return *this;
    }
    virtual ~TrackedValue()
    {
        delete m_value;
        Live()--;
    }

    int Value() const { return *m_value; }
    bool operator==(const TrackedValue& other) const { return *m_value == *other.m_value; }
    bool operator<(const TrackedValue& other) const { return *m_value < *other.m_value; }

private:
    int* m_value;
};
