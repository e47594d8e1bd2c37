#pragma once

// A user of the feature database above the vector map: the route planner's street graph loader and
// the search engines share the feature manager's connection. The manager tells them to let go of it
// before it closes the database, and to take it up again after it has opened it; they register with
// the manager at start-up, so that the map data never links the search and routing code.
class FeatureDatabaseUser {
public:
    virtual ~FeatureDatabaseUser() = default;
    // Stops every use of the connection (workers, statements) before it is closed.
    virtual void releaseFeatureDatabase() = 0;
    // Takes the manager's connection (and data box and levels) up again.
    virtual void attachFeatureDatabase() = 0;
};
