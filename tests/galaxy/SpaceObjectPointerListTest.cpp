/*
 * Checks a list of pointers to space objects that live in a separate registry and can leave it
 * while still listed. A test registers vessels with Add, which hands back an id, lists the
 * registry's object for that id, then changes or removes objects in the registry and asks the list
 * again. A removed object keeps its position in the list until Remove_Gone_Objects runs, but reads
 * as nullptr and is passed over by questions and bulk actions. Several of these also leave out
 * members whose owner is 0.
 */
#include "galaxy/SpaceObjectPointerList.h"

#include <gtest/gtest.h>

#include <vector>

#include "galaxy/VesselWorld.h"

namespace {

using vessel_test::TVessel;

class PointerListTest : public vessel_test::Vessel_World {
protected:
  // Looks the id up anew at each call, so the result is whatever the registry holds under that id
  // now.
  TSpace_Object* Object(uint16_t Id) { return Space_Object_List().Get_Object(Id); }
};

TEST_F(PointerListTest, EmptyListAnswers) {
  TSpace_Object_Pointer_List List;
  EXPECT_TRUE(List.All_Can_Move());
  EXPECT_TRUE(List.All_Ships_Or_Drones());
  EXPECT_TRUE(List.All_Cloaked());
  // Unlike the three questions above, which hold when no member contradicts them, this one needs
  // at least one member.
  EXPECT_FALSE(List.All_Drone_Groups());
  EXPECT_FALSE(List.Is_At(1, 10));
  EXPECT_EQ(List.Get_Total_Combat_Strength(), 0.0);
  // Positions start at 1, and one outside the list gives nullptr instead of failing.
  EXPECT_EQ(List.Get_Object(0), nullptr);
  EXPECT_EQ(List.Get_Object(1), nullptr);
  List.Delete(1);  // ignored
  EXPECT_EQ(List.Count(), 0);
}

TEST_F(PointerListTest, AMemberWhoseCellWasReusedReadsAsNoneAndIsDropped) {
  TVessel V;
  V.Movement_Left = 2;
  const uint16_t A = Add(V, 1);
  const uint16_t B = Add(V, 1);
  const uint16_t C = Add(V, 2);
  TSpace_Object_Pointer_List List;
  for (uint16_t Id : {A, B, C}) List.Add(Object(Id));
  ASSERT_EQ(List.Count(), 3);

  // Combat clears A and B; a new object takes A's cell.
  Space_Object_List().Remove_Object(A);
  Space_Object_List().Remove_Object(B);
  TVessel Newcomer;
  Newcomer.Movement_Left = 0;
  // The registry hands out freed ids again, here A's, so an id alone cannot tell the old member
  // from the newcomer.
  ASSERT_EQ(Add(Newcomer, 3), A);
  EXPECT_EQ(List.Get_Object(1), nullptr) << "the old member, not the newcomer";
  EXPECT_TRUE(List.All_Can_Move()) << "the newcomer cannot move, but is no member";

  // Both consecutive gone members go in one pass.
  List.Remove_Gone_Objects();
  // A loop that stepped forward after deleting A would skip B and leave a count of 2.
  ASSERT_EQ(List.Count(), 1);
  EXPECT_EQ(List.Get_Object(1), Object(C));
}

TEST_F(PointerListTest, RemoveGoneObjectsDropsUnplacedOwnerlessAndForeignObjects) {
  TVessel V;
  const uint16_t Kept = Add(V, 1);
  const uint16_t Unowned = Add(V, 0);
  const uint16_t Unplaced = Add(V, 1);
  TSpace_Object_Pointer_List List;
  TVessel Outside;  // never in the registry
  // Owner and place are both set, so absence from the registry is the only ground for dropping
  // this object.
  Outside.Owner = 1;
  Outside.Set_Location(1, 1);
  List.Add(&Outside);
  for (uint16_t Id : {Unowned, Kept, Unplaced}) List.Add(Object(Id));
  // System 0 means not placed. The owner and the registry entry stay, so the place alone decides
  // here.
  Object(Unplaced)->Place_At(0, Object(Unplaced)->Sector);
  List.Remove_Gone_Objects();
  ASSERT_EQ(List.Count(), 1);
  EXPECT_EQ(List.Get_Object(1)->Id, Kept);

  // An id that no member has leaves the list as it is.
  List.Remove_Object_Id(999);
  EXPECT_EQ(List.Count(), 1);
  List.Remove_Object_Id(Kept);
  EXPECT_EQ(List.Count(), 0);
}

TEST_F(PointerListTest, QuestionsOverOwnedMembers) {
  constexpr uint16_t Mine_Sweeping = 37;  // ability type of mine sweeping
  TVessel Sweeper;
  Sweeper.Cloaked = true;
  Sweeper.Strength = 4;
  Sweeper.Abilities.Add_Ability(Mine_Sweeping, "", 30, 0);
  const uint16_t A = Add(Sweeper, 2);
  TVessel Plain;
  Plain.Strength = 1.5;
  const uint16_t B = Add(Plain, 3);
  TVessel Unowned;
  Unowned.Strength = 100;
  Unowned.Low_Supply = true;
  const uint16_t C = Add(Unowned, 0);
  TSpace_Object_Pointer_List List;
  for (uint16_t Id : {A, B, C}) List.Add(Object(Id));

  EXPECT_TRUE(List.Has_Mine_Sweeper());
  EXPECT_EQ(List.Get_Total_Mine_Sweeping(), 0) << "the only sweeper is cloaked";
  // Has_Mine_Sweeper disregards cloaking, but the total skips cloaked sweepers, so it goes from 0
  // to 30 once A is uncloaked.
  Vessel(A).Cloaked = false;
  EXPECT_EQ(List.Get_Total_Mine_Sweeping(), 30);
  // 4 from A plus 1.5 from B; the 100 of the ownerless C is left out.
  EXPECT_DOUBLE_EQ(List.Get_Total_Combat_Strength(), 5.5);
  EXPECT_FALSE(List.Any_Low_On_Supply()) << "only owned members count";
  Vessel(B).Low_Supply = true;
  EXPECT_TRUE(List.Any_Low_On_Supply());

  TEmpire_Flags Owners;
  Owners.fill(true);
  List.Get_Owners(Owners);
  // The entry for empire N is at index N - 1. Members of empires 2 and 3 set indexes 1 and 2,
  // indexes 0 and 3 are cleared for empires 1 and 4, and the rest keep the true they were filled
  // with.
  EXPECT_EQ(Owners, (TEmpire_Flags{false, true, true, false, true, true, true, true, true, true, true, true, true,
                                   true, true, true, true, true, true, true}))
      << "entries past Empire_Count are left alone";
  EXPECT_TRUE(List.Is_At(1, 10));
  EXPECT_FALSE(List.Is_At(1, 11));
}

TEST_F(PointerListTest, DronesSeekingAPlaceAndDroneGroups) {
  TVessel Target;
  const uint16_t T = Add(Target, 2, 2, 30);
  TVessel Drone(Object_Type_Drone_Group);
  Drone.Orders->Add_Order(Order_Seek_After, 0, 0, 0, T, "");
  const uint16_t D = Add(Drone, 1);
  TSpace_Object_Pointer_List List;
  List.Add(Object(D));
  EXPECT_TRUE(List.All_Drone_Groups());
  // The place compared is that of the order's target, not the drone's own.
  EXPECT_TRUE(List.Any_Drone_Seeking_At(2, 30));
  EXPECT_FALSE(List.Any_Drone_Seeking_At(2, 31));
  Space_Object_List().Remove_Object(T);
  EXPECT_FALSE(List.Any_Drone_Seeking_At(0, 0)) << "a target that left play is sought nowhere";
  TVessel Ship;
  List.Add(Object(Add(Ship, 1)));
  EXPECT_FALSE(List.All_Drone_Groups());
}

TEST_F(PointerListTest, ActionsReachEveryLiveMember) {
  TVessel V;
  V.Movement_Left = 2;
  V.Cloaked = true;
  V.Orders->Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  const uint16_t A = Add(V, 1);
  const uint16_t Unowned = Add(V, 0);
  const uint16_t Gone = Add(V, 1);
  TSpace_Object_Pointer_List List;
  for (uint16_t Id : {A, Unowned, Gone}) List.Add(Object(Id));
  Space_Object_List().Remove_Object(Gone);

  List.Spend_Movement_Point();
  // Movement and relocation reach the ownerless member too, while the removed one must stay
  // untouched.
  EXPECT_EQ(Vessel(A).Movement_Left, 1);
  EXPECT_EQ(Vessel(A).Turn_Supply_Used, 1);
  EXPECT_EQ(Vessel(Unowned).Movement_Points_Used, 1);
  EXPECT_EQ(Vessel(Gone).Movement_Points_Used, 0);

  List.Set_Previous_Location_All(1, 9);
  EXPECT_EQ(Vessel(A).Previous_Sector, 9);
  List.Set_Location_All(3, 12);
  EXPECT_TRUE(Vessel(A).Is_At(3, 12));
  EXPECT_TRUE(Vessel(Unowned).Is_At(3, 12));
  EXPECT_TRUE(List.Is_At(3, 12));

  List.Set_Done_All(true);
  EXPECT_TRUE(Vessel(A).Orders->Done);
  EXPECT_FALSE(Vessel(Unowned).Orders->Done) << "only owned members";
  List.Clear_Orders_All();
  // Clearing keeps to owned members, as setting Done does, so the ownerless vessel keeps its
  // sentry order.
  EXPECT_EQ(Vessel(A).Orders->Count(), 0);
  EXPECT_EQ(Vessel(Unowned).Orders->Count(), 1);

  // The ministers of a computer empire cloak its members; an ownerless
  // member has none.
  Empire(1).Set_Computer_Controlled(true);
  for (uint16_t Id : {A, Unowned}) {
    Vessel(Id).Cloakable = true;
    Vessel(Id).Cloaked = false;
  }
  List.Auto_Cloak_All();
  EXPECT_TRUE(Vessel(A).Cloaked);
  EXPECT_FALSE(Vessel(Unowned).Cloaked);
  List.Auto_Uncloak_All();
  EXPECT_FALSE(Vessel(A).Cloaked);
  // Decloak_All depends on no minister, so it reaches the ownerless vessel that Auto_Cloak_All
  // passed over.
  Vessel(A).Cloaked = Vessel(Unowned).Cloaked = true;
  List.Decloak_All();
  EXPECT_FALSE(Vessel(A).Cloaked);
  EXPECT_FALSE(Vessel(Unowned).Cloaked);

  System_List().Get_System(2)->Set_Explored_By(1, false);
  // The system is marked for the empire owning a member, here empire 1.
  List.Mark_System_Explored(2);
  EXPECT_TRUE(System_List().Get_System(2)->Is_Explored_By(1));
}

TEST_F(PointerListTest, DronesOutOfSupplyAreDestroyedLoggedAndDropped) {
  TVessel Drone(Object_Type_Drone_Group);
  Drone.Name = "Swarm";
  Drone.Drone_Out = true;
  const uint16_t D = Add(Drone, 1, 1, 14);
  TVessel Ship;
  const uint16_t S = Add(Ship, 1);
  TSpace_Object_Pointer_List List;
  List.Add(Object(D));
  List.Add(Object(S));
  EXPECT_TRUE(List.Destroy_Drones_Out_Of_Supply());
  ASSERT_EQ(List.Count(), 1);
  EXPECT_EQ(List.Get_Object(1)->Id, S);
  // The registry still answers for D's id, but with an object that has been cleared.
  EXPECT_TRUE(Object(D)->Is_Unused());
  ASSERT_EQ(Empire(1).Log->Get_Count(), 1);
  EXPECT_EQ(Empire(1).Log->Get_Entry(1)->Title, "Swarm Destroyed");
  // The result tells whether anything was destroyed; with the drone gone, a second call finds
  // nothing to do.
  EXPECT_FALSE(List.Destroy_Drones_Out_Of_Supply());
}

}  // namespace
